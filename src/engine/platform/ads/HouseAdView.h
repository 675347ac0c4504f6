#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/platform/ads/AdTypes.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Button;
class GameObject;
class Image;
class Text;

// What a showing house ad tells its network.
class IHouseAdViewListener {
public:
    virtual ~IHouseAdViewListener() = default;
    virtual void OnHouseAdRewardEarned() = 0;
    virtual void OnHouseAdClicked() = 0;
    virtual void OnHouseAdClosed() = 0;
};

// The root of a house-ad creative: runs the countdown on real time (the game's time scale does not
// slow an ad) and decides when the player may leave. An interstitial shows "Skip in" N and its close
// button once the seconds given to Begin have passed; a rewarded ad shows "Reward in" N, grants the
// reward when its seconds have passed and only then shows its close button. The back key closes a rewarded ad
// early (no reward) and an interstitial once it may be skipped; otherwise it is swallowed, like every tap
// outside the ad's own buttons (the creative's full-screen blocker takes them).
class HouseAdView final : public Component, public IBackHandler {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("countdownText", &HouseAdView::m_CountdownText)
            .Add("hintText", &HouseAdView::m_HintText)
            .Add("countdownBadge", &HouseAdView::m_CountdownBadge)
            .Add("progress", &HouseAdView::m_Progress)
            .Add("closeButton", &HouseAdView::m_CloseButton)
            .Add("actionButton", &HouseAdView::m_ActionButton)
            .Add("rewardNotice", &HouseAdView::m_RewardNotice);
    }

    enum class Phase { Idle, Counting, Closable, Closed };

    // Starts the countdown; the network activates the object right after.
    void Begin(AdFormat format, float seconds, IHouseAdViewListener* listener);
    // Gives the texts the captions Begin(format, seconds) shows first while the ad is still hidden, so
    // they are rendered ahead rather than in the frame the ad shows.
    void PrepareCaptions(AdFormat format, float seconds);
    // The close button's action: closes when the phase allows it. True when the ad closed.
    bool RequestClose();
    // Closes at once whatever the phase (a rewarded ad closed before its reward pays nothing).
    void CloseEarly();
    // Forgets the listener (the network is going away).
    void Detach() { m_Listener = nullptr; }

    Phase GetPhase() const { return m_Phase; }
    AdFormat Format() const { return m_Format; }
    float Elapsed() const { return m_Elapsed; }
    bool RewardEarned() const { return m_RewardEarned; }
    // The whole seconds still shown on the countdown.
    int SecondsLeft() const;
    // The number on the badge and the words beside it ("Skip in", "Reward in", "Reward earned!").
    const std::string& CountdownCaption() const { return m_Caption; }
    const std::string& HintCaption() const { return m_Hint; }
    // The close button (shown once the ad may be closed), for players driven by a script.
    Button* CloseButton() const { return m_CloseButton.Get(); }

    bool OnBack() override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Refresh();
    void BecomeClosable();
    void Close();

    ObjectRef<Text> m_CountdownText;
    ObjectRef<Text> m_HintText;
    ObjectRef<GameObject> m_CountdownBadge;
    ObjectRef<Image> m_Progress;
    ObjectRef<Button> m_CloseButton;
    ObjectRef<Button> m_ActionButton;
    ObjectRef<GameObject> m_RewardNotice;

    AdFormat m_Format = AdFormat::Interstitial;
    float m_Seconds = 0.0f;
    float m_Elapsed = 0.0f;
    Phase m_Phase = Phase::Idle;
    bool m_RewardEarned = false;
    int m_ShownSeconds = -1;
    std::string m_Caption;
    std::string m_Hint;
    IHouseAdViewListener* m_Listener = nullptr;
};

}  // namespace engine
