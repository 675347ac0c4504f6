#pragma once

class PlayerData;

// What the data layer tells the layers above it. Each is bound in the Locator by the composition
// layer; unbound, the notice is skipped.

// Asked at the start of every write of the profile's level, so it sees the level being left.
class IRatePrompt {
public:
    virtual void CheckRateApp(const PlayerData& playerData) = 0;

protected:
    ~IRatePrompt() = default;
};

// Told on a level rise before anything is written, so the receiver still sees the old level.
class IChallengeNotice {
public:
    virtual void CheckNotificationChallenge() = 0;

protected:
    ~IChallengeNotice() = default;
};

// The tutorial's banner: 1 "Tutorial Start!", 2 "Tutorial complete!".
class ITutorialBanner {
public:
    virtual void ShowTextTutorial(int type) = 0;

protected:
    ~ITutorialBanner() = default;
};
