#pragma once

// What the level, the monster and the tutorial hazard tell the HUD. The HUD answers for it; reach it
// with Locator::Get<ILevelHud>(). Operations and their order are the HUD's own (pfb_Gameplay).
class ILevelHud {
public:
    // Captions, dots and the menu for the level being built.
    virtual void InitUI() = 0;
    virtual void UpdateLevelText() = 0;
    virtual void UpdateUITimeHit() = 0;
    virtual void OnUpdateHpBoss(int hp, int maxHp) = 0;
    // Introduces the monster just placed.
    virtual void OnShowBoss() = 0;
    virtual void ShowButtonBoosterTime(bool active) = 0;
    // The first knife's intro effect.
    virtual void DoIntro() = 0;
    virtual void ActiveHandTutorial(bool active) = 0;

protected:
    ~ILevelHud() = default;
};
