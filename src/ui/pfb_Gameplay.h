#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "data/ProfileNotices.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/animation/Animator.h"
#include "engine/resources/AssetRefs.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/ILevelHud.h"
#include "ui/Curt_Button.h"
#include "ui/UIBehavior.h"
#include "ui/levelunlock/LevelPrizeItemUI.h"

// The gameplay HUD: level caption, monster name, coins, the hit-point bar, the knives left, the five
// progress dots, the tutorial captions and the menu buttons with their badges. It also runs three
// pieces of the game flow: the introduction of each monster (banner, growth, INREVIEW then START), the
// kill (END and, 1.5 s later, the win sequence) and the booster button (a rewarded ad for 5 knives).
class pfb_Gameplay : public UIBehavior, public ILevelHud, public IChallengeNotice, public ITutorialBanner {
public:
    static constexpr int kKnifeSlots = 10;
    static constexpr int kDotCount = 5;
    static constexpr int kLevelsPerChallenge = 30;
    static constexpr int kBoosterKnives = 5;
    static constexpr std::int32_t kBagBadgeCoins = 1000;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("LevelText", &pfb_Gameplay::LevelText)
            .Add("BossName", &pfb_Gameplay::BossName)
            .Add("CoinText", &pfb_Gameplay::CoinText)
            .Add("HpText", &pfb_Gameplay::HpText)
            .Add("TutorialText", &pfb_Gameplay::TutorialText)
            .Add("GuideText", &pfb_Gameplay::GuideText)
            .Add("TutorialText_Intro", &pfb_Gameplay::TutorialText_Intro)
            .Add("HpProgress", &pfb_Gameplay::HpProgress)
            .Add("AnimHpProgress", &pfb_Gameplay::AnimHpProgress)
            .Add("btnSettings", &pfb_Gameplay::btnSettings)
            .Add("btnUnlockLevel", &pfb_Gameplay::btnUnlockLevel)
            .Add("btnBag", &pfb_Gameplay::btnBag)
            .Add("btnWatchAds", &pfb_Gameplay::btnWatchAds)
            .Add("btnChallange", &pfb_Gameplay::btnChallange)
            .Add("ListHits", &pfb_Gameplay::ListHits)
            .Add("ListDots", &pfb_Gameplay::ListDots)
            .Add("ActiveDotColor", &pfb_Gameplay::ActiveDotColor)
            .Add("FX_IntroKnife", &pfb_Gameplay::FX_IntroKnife)
            .Add("BossWarning", &pfb_Gameplay::BossWarning)
            .Add("BonusWarning", &pfb_Gameplay::BonusWarning)
            .Add("NotiBag", &pfb_Gameplay::NotiBag)
            .Add("NotiLevelUnLock", &pfb_Gameplay::NotiLevelUnLock)
            .Add("NotiChallange", &pfb_Gameplay::NotiChallange)
            .Add("GuideWeaponObj", &pfb_Gameplay::GuideWeaponObj)
            .Add("iconBtnChallenge", &pfb_Gameplay::iconBtnChallenge)
            .Add("CoinZone", &pfb_Gameplay::CoinZone)
            .Add("MiddleTopZone", &pfb_Gameplay::MiddleTopZone)
            .Add("LeftZone", &pfb_Gameplay::LeftZone)
            .Add("TutorialZone", &pfb_Gameplay::TutorialZone)
            .Add("HandTutorial", &pfb_Gameplay::HandTutorial)
            .Add("HpZone", &pfb_Gameplay::HpZone)
            .Add("Intro", &pfb_Gameplay::Intro)
            .Add("LPU_ItemWeapon", &pfb_Gameplay::LPU_ItemWeapon)
            .Add("LPU_ItemCoin", &pfb_Gameplay::LPU_ItemCoin)
            .Add("TapArea", &pfb_Gameplay::TapArea)
            .Add("DotSpritesLit", &pfb_Gameplay::DotSpritesLit)
            .Add("DotSpritesUnlit", &pfb_Gameplay::DotSpritesUnlit)
            .Add("DotUnlitScale", &pfb_Gameplay::DotUnlitScale);
    }

    // Each level build (the level controller's OnCreateMap): captions, dots, and the menu shown or
    // hidden for tutorial and normal levels.
    void InitUI() override;
    // "Level N", "Level N/M" in a challenge mode, "Tutorial".
    void UpdateLevelText() override;
    // Lights the dots of the current block of five levels.
    void UpdateDots();
    // Shows knife icon i (1..10) exactly when TimeHits >= i.
    void UpdateUITimeHit() override;
    // The monster's hit points, in START only; at 0 or less the level is won.
    void OnUpdateHpBoss(int hp, int maxHp) override;
    // Introduces the monster just placed: INREVIEW, banner, growth, then START.
    void OnShowBoss() override;
    // Shows (sliding in) or hides the booster button; never shown offline or in the tutorial.
    void ShowButtonBoosterTime(bool active) override;
    // The play area's tap: throws only while START is in force.
    void TapToHit();
    // The first knife's intro effect.
    void DoIntro() override;
    // The tutorial banner: 1 "Tutorial Start!" (then the level is built), else "Tutorial complete!"
    // (then the game restarts).
    void ShowTextTutorial(int type) override;
    void ActiveHandTutorial(bool active) override;
    // Does nothing: the weapon hint stays as authored.
    void ActiveGuideWeapon(bool active);
    void CheckNotificationBag();
    void CheckNotificationChallenge() override;
    void UpdateBtnUnlockLevel();
    void CheckNotiLevelUnlock();
    void UpdateBtnChallenge();
    bool HasChallenge() const;
    bool HasUpgradableWeapon() const;
    bool HasLevelUnlock() const;
    // The entry animation of the top bar and the menu buttons.
    void DoAnimShowing();
    void DoFillAmountHp(int hp, int maxHp);

    void ActiveNormalPopup(bool active) override;
    // Coins as a plain number.
    void UpdateUI() override;
    // The counter: the profile's coins less those still flying to it (they are credited before they fly).
    void ShowCoins();

    // The caption texts, for the HUD and its tests.
    static std::string LevelCaption(int level);
    static std::string ChallengeCaption(int level, int levelCount);
    static std::string HpCaption(int hp, int maxHp);
    // n = level mod 5: all five lit when n is 0, else the first n.
    static bool IsDotLit(int dot, int currentLevel);

    engine::Text* LevelText = nullptr;
    engine::Text* BossName = nullptr;
    engine::Text* CoinText = nullptr;
    engine::Text* HpText = nullptr;
    engine::Text* TutorialText = nullptr;
    engine::Text* GuideText = nullptr;
    engine::Text* TutorialText_Intro = nullptr;
    engine::Image* HpProgress = nullptr;
    engine::Image* AnimHpProgress = nullptr;
    engine::Button* btnSettings = nullptr;
    engine::Button* btnUnlockLevel = nullptr;
    engine::Button* btnBag = nullptr;
    engine::Button* btnWatchAds = nullptr;
    engine::Button* btnChallange = nullptr;
    std::vector<engine::Image*> ListHits;
    std::vector<engine::Image*> ListDots;
    engine::Vec3 PositionButtonWatchAds{};
    engine::Color ActiveDotColor{1.0f, 0.85f, 0.3f, 1.0f};
    engine::GameObject* FX_IntroKnife = nullptr;
    engine::GameObject* BossWarning = nullptr;
    engine::GameObject* BonusWarning = nullptr;
    engine::GameObject* NotiBag = nullptr;
    engine::GameObject* NotiLevelUnLock = nullptr;
    engine::GameObject* NotiChallange = nullptr;
    engine::GameObject* GuideWeaponObj = nullptr;
    engine::Image* iconBtnChallenge = nullptr;
    engine::GameObject* CoinZone = nullptr;
    engine::GameObject* MiddleTopZone = nullptr;
    engine::GameObject* LeftZone = nullptr;
    engine::GameObject* TutorialZone = nullptr;
    engine::GameObject* HandTutorial = nullptr;
    engine::GameObject* HpZone = nullptr;
    engine::Animator* Intro = nullptr;
    LevelPrizeItemUI* LPU_ItemWeapon = nullptr;
    LevelPrizeItemUI* LPU_ItemCoin = nullptr;
    // The full-screen play area whose press throws (TapToHit).
    Curt_Button* TapArea = nullptr;
    // Per dot, the picture of a lit and of an unlit dot (the boss and bonus dots keep their look).
    std::vector<engine::SpriteRef> DotSpritesLit;
    std::vector<engine::SpriteRef> DotSpritesUnlit;
    // Dots still to come are drawn smaller, so the boss and bonus dots show progress too.
    float DotUnlitScale = 1.0f;

protected:
    // The UIBehavior wake-up, then "CGM".
    void Awake() override;
    // Remembers the booster's place, wires the buttons and the play area, registers "update_coin" and
    // checks the badges.
    void Start() override;
    void OnDestroy() override;

private:
    void WireButtons();
    void OnChangeGameMode();
    void OnUpdateCoin();
    void OnClickChallenge();
    void OnClickUnlockLevel();
    void OnClickBag();
    void OnClickSettings();
    void OnClickWatchAds();
    // The booster's ad callback: 5 more knives and the level goes on.
    void OnBoosterRewarded();
    void InitTutorialUI();
    // The menu buttons are shown and hidden as one group; btnSettings tells which.
    bool MenuShown() const;
    void ShowMenu(bool show);
    // 1.5 s after the kill: rewards, chest or challenge end, level-unlock popup or the next level.
    void RunWinSequence();
    void PrepareNextLevelCaption();
    // The screens that join the game later: pfb_LevelUnlockReward.ShowPopupVer2 (true when it opened)
    // and ActivePreview(false), pfb_Challenge.ActiveWarning(true), GameDesignController.SetTutorialText,
    // TutorialController.SlowLevel01, GameDesignController.IsDoTutorial02 with Tutorial_02.Init.
    bool ShowLevelUnlockPopup();
    void OpenLevelUnlockList();
    void ShowChallengeWarning();
    void SetTutorialText();
    void SlowLevel01();
    bool IsDoTutorial02() const;
    void StartTutorial02();

    // Knife slots of the current level (its count at build, grown by revives); the others stay off.
    int m_KnifeSlots = 0;
    bool m_CoinRegistered = false;
};
