/*
 * Runs the in-game HUD and the steps of a level that hang on it. InitUI sets the screen for a new
 * level; OnShowBoss plays the introduction and ends by setting the state to START, which lets
 * TapToHit and OnUpdateHpBoss act. A hit that empties the bar sets END and usually leads, after a
 * pause, to RunWinSequence, which can open the prize preview or go straight to the next level.
 * Services are looked up through the Locator at each use, and a missing one skips or hides its
 * part. Delayed steps hold an ObjectRef, as the HUD may be gone by then.
 */
#include "ui/pfb_Gameplay.h"

#include "ui/levelunlock/LevelPrizeItemUI.h"
#include "ui/levelunlock/pfb_LevelUnlockReward.h"

#include <algorithm>

#include "core/Delegate.h"
#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/IFacade.h"
#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "engine/platform/PlatformServices.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "gameplay/GameController.h"
#include "gameplay/MonsterController.h"
#include "services/AdMediationManager.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "ui/effects/ShowFXCoin.h"
#include "ui/effects/pfb_ShowEffect.h"
#include "ui/UIManager.h"
#include "ui/challenge/pfb_Challenge.h"
#include "services/GameDesignController.h"
#include "ui/tutorial/TutorialController.h"
#include "ui/tutorial/Tutorial_02.h"
#include "ui/popups/pfb_Message.h"

namespace {

using engine::GameObject;

// Timings of the introduction, the kill and the tutorial banner (delays run on real time).
constexpr float kBossIntroSeconds = 2.0f;
constexpr float kBonusIntroSeconds = 1.5f;
constexpr float kPlainIntroSeconds = 0.4f;
constexpr float kMonsterGrowSeconds = 0.7f;
constexpr float kWinSequenceDelay = 1.5f;
constexpr float kHpFillSeconds = 0.5f;
constexpr float kBoosterSlideSeconds = 0.75f;
constexpr float kBoosterSlideDistance = 400.0f;
constexpr float kTutorialTextDelay = 2.0f;
constexpr float kTutorialTextGrowSeconds = 0.6f;
constexpr float kBannerGrowSeconds = 0.8f;
constexpr float kBannerHoldSeconds = 2.5f;
constexpr float kBannerShrinkSeconds = 0.3f;
constexpr float kBannerStartDelay = 0.2f;
constexpr float kBannerCompleteDelay = 0.5f;

constexpr int kTutorialStartBanner = 1;
constexpr std::string_view kGuideText = "tap to hit";
constexpr std::string_view kTutorialStartText = "Tutorial Start!";
constexpr std::string_view kTutorialCompleteText = "Tutorial complete!";
constexpr std::string_view kTutorialCaption = "Tutorial";
constexpr std::string_view kIntroClip = "Intro";

void SetActive(GameObject* object, const bool active) {
    if (object) object->SetActive(active);
}

template <class C>
void SetActive(C* component, const bool active) {
    if (component) component->GetGameObject().SetActive(active);
}

template <class C>
bool IsActive(const C* component) {
    return component && component->GetGameObject().ActiveSelf();
}

// In these four modes a win over an ordinary monster also asks WinBonus before it moves on; in the
// others a bonus monster alone does.
bool IsThemedChallenge(const GAME_MODE mode) {
    return mode == GAME_MODE::GHOST_MODE || mode == GAME_MODE::ORC_MODE ||
           mode == GAME_MODE::SOLAR_SYSTEM_MODE || mode == GAME_MODE::SLIME_MODE;
}

// A panel of UIManager as its base, or none.
template <class T>
UIBehavior* PanelOf(UIPanelRef<T> UIManager::*field) {
    const UIManager* ui = Locator::Get<UIManager>();
    return ui ? (ui->*field).Base() : nullptr;
}

}  // namespace

std::string pfb_Gameplay::LevelCaption(const int level) {
    return "Level " + std::to_string(level);
}

std::string pfb_Gameplay::ChallengeCaption(const int level, const int levelCount) {
    return "Level " + std::to_string(level) + "/" + std::to_string(levelCount);
}

// A last hit may take more than was left, so -3 of 20 reads "0/20".
std::string pfb_Gameplay::HpCaption(const int hp, const int maxHp) {
    return std::to_string(hp <= 0 ? 0 : hp) + "/" + std::to_string(maxHp);
}

// Dots are counted from 0 and fill up in cycles. With five dots, level 7 would give n = 2 and
// light dots 0 and 1, while level 10 would give n = 0, the last of its cycle, and light them all.
bool pfb_Gameplay::IsDotLit(const int dot, const int currentLevel) {
    const int n = currentLevel % kDotCount;
    return n == 0 || dot < n;
}

// ---- life cycle -------------------------------------------------------------------------------------

void pfb_Gameplay::Awake() {
    UIBehavior::Awake();
    EventHandler::RegisterEvent(EventID::m_Change_Game_Mode,
                                Delegate<>::Bind<&pfb_Gameplay::OnChangeGameMode>(this));
}

void pfb_Gameplay::OnDestroy() {
    EventHandler::UnregisterEvent(EventID::m_Change_Game_Mode,
                                  Delegate<>::Bind<&pfb_Gameplay::OnChangeGameMode>(this));
    // The coin event is registered in Start, not in Awake, so a HUD destroyed before its Start has
    // nothing to unregister here.
    if (m_CoinRegistered)
        EventHandler::UnregisterEvent(EventID::m_update_coin,
                                      Delegate<>::Bind<&pfb_Gameplay::OnUpdateCoin>(this));
}

void pfb_Gameplay::Start() {
    if (btnWatchAds) {
        auto& rect = engine::RectTransform::Of(btnWatchAds->GetGameObject());
        // Noted as the resting place of the ad button: ShowButtonBoosterTime slides it to this x
        // from 400 units further right, so a change in the layout is followed without touching the
        // code.
        PositionButtonWatchAds = rect.AnchoredPosition3D();
    }
    WireButtons();
    EventHandler::RegisterEvent(EventID::m_update_coin, Delegate<>::Bind<&pfb_Gameplay::OnUpdateCoin>(this));
    m_CoinRegistered = true;
    CheckNotificationBag();
    CheckNotificationChallenge();
    UpdateBtnUnlockLevel();
}

void pfb_Gameplay::WireButtons() {
    const engine::ObjectRef<pfb_Gameplay> self(this);
    // Each of these clicks goes through an ObjectRef, so one that arrives after the HUD is gone
    // does nothing; a button the layout lacks is left out.
    auto bind = [self](engine::Button* button, void (pfb_Gameplay::*handler)()) {
        if (!button) return;
        button->OnClick().AddListener([self, handler] {
            if (pfb_Gameplay* hud = self.Get()) (hud->*handler)();
        });
    };
    bind(btnChallange, &pfb_Gameplay::OnClickChallenge);
    bind(btnUnlockLevel, &pfb_Gameplay::OnClickUnlockLevel);
    bind(btnBag, &pfb_Gameplay::OnClickBag);
    bind(btnWatchAds, &pfb_Gameplay::OnClickWatchAds);
    bind(btnSettings, &pfb_Gameplay::OnClickSettings);
    if (TapArea)
        TapArea->downEvent().AddListener([self] {
            if (pfb_Gameplay* hud = self.Get()) hud->TapToHit();
        });
}

void pfb_Gameplay::OnChangeGameMode() {
    UpdateBtnChallenge();
    UpdateLevelText();
}

// One coin change can touch three things: the caption, the bag badge with its coin threshold, and
// the start of Tutorial_02, whose condition is tested again on each change.
void pfb_Gameplay::OnUpdateCoin() {
    ShowCoins();
    CheckNotificationBag();
    if (IsDoTutorial02()) StartTutorial02();
}

void pfb_Gameplay::ShowCoins() {
    const PlayerData* profile = Locator::Get<PlayerData>();
    if (!profile || !CoinText) return;
    const UIManager* screens = Locator::Get<UIManager>();
    const pfb_ShowEffect* overlay = screens ? screens->pfb_ShowEffect.Get() : nullptr;
    const ShowFXCoin* flight = overlay ? overlay->GetShowFXCoin() : nullptr;
    const std::int64_t flying = flight ? flight->CoinsInFlight() : 0;
    // The balance already holds the coins still flying across the screen, so these are taken off
    // until they land: 500 with 30 in flight shows 470. Should the balance be spent below the
    // flying amount, the caption stops at 0.
    CoinText->SetText(std::to_string(std::max<std::int64_t>(0, std::int64_t{profile->Coin()} - flying)));
}

// ---- buttons ----------------------------------------------------------------------------------------

void pfb_Gameplay::OnClickChallenge() {
    if (UIBehavior* challenge = PanelOf(&UIManager::pfb_Challenge)) challenge->ActiveNormalPopup(true);
    // In normal mode opening the panel is all. In the other modes the same button wears the close
    // icon, and the warning, which belongs to the panel just opened, is shown as well.
    if (game_flow::Mode() == GAME_MODE::NORMAL_MODE) return;
    AnalyticsManager::LogEvent("challenge_click");
    ShowChallengeWarning();
}

void pfb_Gameplay::OnClickUnlockLevel() {
    SoundManager::PlayClick();
    OpenLevelUnlockList();
}

void pfb_Gameplay::OnClickBag() {
    SoundManager::PlayClick();
    if (UIBehavior* bag = PanelOf(&UIManager::pfb_Bag)) bag->ActiveNormalPopup(true);
    // Closes the HUD whether or not the bag opened; ShowMenu keeps the button off when there is no
    // bag, so the player is not left with neither.
    ActiveNormalPopup(false);
}

void pfb_Gameplay::OnClickSettings() {
    if (UIBehavior* settings = PanelOf(&UIManager::pfb_Settings)) settings->ActiveNormalPopup(true);
}

void pfb_Gameplay::OnClickWatchAds() {
    AnalyticsManager::LogEvent("reward_click");
    AdMediationManager* ads = Locator::Get<AdMediationManager>();
    if (ads && ads->IsRewardReady()) {
        const engine::ObjectRef<pfb_Gameplay> self(this);
        ads->ShowRewardAd([self](bool /*rewarded*/) {
            if (pfb_Gameplay* hud = self.Get()) hud->OnBoosterRewarded();
        });
        return;
    }
    UIManager* ui = Locator::Get<UIManager>();
    if (ui && ui->pfb_Message && btnWatchAds)
        ui->pfb_Message->ShowTextAdsNotReady(btnWatchAds->GetGameObject().GetTransform().Position());
}

void pfb_Gameplay::OnBoosterRewarded() {
    if (UIBehavior* result = PanelOf(&UIManager::pfb_Result)) result->ActiveNormalPopup(false);
    GameController* controller = Locator::Get<GameController>();
    if (!controller) return;
    // The flag and the extra knives are set before OnRevive, so that it runs with both in place.
    // The result panel is closed first, even when there is no controller to revive.
    controller->isRevived = true;
    controller->SetTimeHits(controller->TimeHits() + kBoosterKnives);
    SetActive(btnWatchAds, false);
    controller->OnRevive();
}

// ---- level build ------------------------------------------------------------------------------------

bool pfb_Gameplay::MenuShown() const {
    // The settings button stands for the whole menu, so switching it on or off elsewhere would
    // change what InitUI and the other callers conclude.
    return IsActive(btnSettings);
}

void pfb_Gameplay::ShowMenu(const bool show) {
    // A menu button whose screen is not in the game is never shown, so no button on screen is dead.
    SetActive(btnBag, show && PanelOf(&UIManager::pfb_Bag));
    SetActive(btnSettings, show && PanelOf(&UIManager::pfb_Settings));
    SetActive(btnChallange, show && HasChallenge() && PanelOf(&UIManager::pfb_Challenge));
    // Comes after the settings button is set, because UpdateBtnUnlockLevel asks MenuShown, which
    // reads that button; called earlier it could still see the menu as hidden.
    if (show)
        UpdateBtnUnlockLevel();
    else
        SetActive(btnUnlockLevel, false);
}

void pfb_Gameplay::InitUI() {
    UpdateLevelText();
    if (const GameController* controller = Locator::Get<GameController>(); controller && BossName)
        BossName->SetText(controller->CurrentMonsterData.Name);
    UpdateDots();
    // Forgets the slots of the previous level. UpdateUITimeHit only raises this count, so a level
    // with 8 knives would otherwise leave 8 slots on in a following level with 6.
    m_KnifeSlots = 0;

    if (game_flow::Mode() == GAME_MODE::TUTORIAL_MODE) {
        InitTutorialUI();
        return;
    }
    // With the menu already up only the prize button is refreshed, so the entrance animation is
    // not replayed from here at every level.
    if (MenuShown()) {
        UpdateBtnUnlockLevel();
        return;
    }
    if (GuideText) GuideText->SetText(kGuideText);
    ShowMenu(true);
    SetActive(CoinZone, true);
    SetActive(MiddleTopZone, true);
    SetActive(TutorialText, false);
    DoAnimShowing();
}

void pfb_Gameplay::InitTutorialUI() {
    SetActive(TutorialText, false);
    SetTutorialText();
    if (Intro) Intro->Play(kIntroClip);
    const engine::ObjectRef<pfb_Gameplay> self(this);
    GetRuntime().Tweens().DelayedCall(kTutorialTextDelay, [self] {
        pfb_Gameplay* hud = self.Get();
        if (!hud || !hud->TutorialText) return;
        SetActive(hud->TutorialText, true);
        engine::TweenScaleX(hud->TutorialText->GetTransform(), 1.0f, kTutorialTextGrowSeconds).From(0.0f);
    });
    const PlayerData* profile = Locator::Get<PlayerData>();
    // LeftZone is hidden on tutorial level 1 alone; a missing profile counts as a later level.
    SetActive(LeftZone, !profile || profile->LevelTutorialMode() != 1);
    if (MenuShown()) {
        ShowMenu(false);
        SetActive(CoinZone, false);
        SetActive(MiddleTopZone, false);
    }
}

// The start positions are fixed numbers, not offsets from where the parts stand, so a replay
// begins at the same place. The caption drops from 500 to -42.5 and the coins from 670.9 to 170.9,
// while the bag and prize buttons start to grow 0.3 s apart.
void pfb_Gameplay::DoAnimShowing() {
    if (LevelText) {
        auto& rect = engine::RectTransform::Of(LevelText->GetGameObject());
        rect.SetAnchoredPosition({117.0f, 500.0f});
        engine::TweenAnchoredPositionY(rect, -42.5f, 0.7f);
    }
    if (BossName) engine::TweenAlpha(*BossName, 1.0f, 1.0f).From(0.0f);
    if (CoinZone) {
        auto& rect = engine::RectTransform::Of(*CoinZone);
        rect.SetAnchoredPosition({412.8f, 670.9f});
        engine::TweenAnchoredPositionY(rect, 170.9f, 0.8f);
    }
    if (btnSettings) {
        auto& rect = engine::RectTransform::Of(btnSettings->GetGameObject());
        rect.SetAnchoredPosition({880.0f, 86.0f});
        engine::TweenAnchoredPositionX(rect, 480.0f, 1.0f);
    }
    if (btnBag) engine::TweenScale(btnBag->GetTransform(), 1.0f, 0.75f).From(0.0f).SetDelay(0.3f);
    if (btnUnlockLevel)
        engine::TweenScale(btnUnlockLevel->GetTransform(), 1.0f, 0.75f).From(0.0f).SetDelay(0.6f);
}

void pfb_Gameplay::UpdateLevelText() {
    if (!LevelText) return;
    const PlayerData* profile = Locator::Get<PlayerData>();
    if (!profile) return;
    const GAME_MODE mode = game_flow::Mode();
    if (mode == GAME_MODE::NORMAL_MODE) {
        LevelText->SetText(LevelCaption(profile->CurrentLevel()));
    } else if (mode == GAME_MODE::TUTORIAL_MODE) {
        LevelText->SetText(kTutorialCaption);
    } else if (const ConfigController* config = Locator::Get<ConfigController>()) {
        if (const LevelTableConfig* table = config->ChallengeTable(mode))
            LevelText->SetText(ChallengeCaption(profile->LevelChallengeMode(),
                                                static_cast<int>(table->ListLevelData.size())));
    }
}

void pfb_Gameplay::PrepareNextLevelCaption() {
    const PlayerData* profile = Locator::Get<PlayerData>();
    if (!LevelText || !profile) return;
    const GAME_MODE mode = game_flow::Mode();
    if (mode == GAME_MODE::NORMAL_MODE) {
        LevelText->PrepareUpcoming(LevelCaption(profile->CurrentLevel() + 1));
    } else if (const ConfigController* config = Locator::Get<ConfigController>()) {
        const LevelTableConfig* table = config->ChallengeTable(mode);
        const int levels = table ? static_cast<int>(table->ListLevelData.size()) : 0;
        // On the last level, say 10 of 10, there is no next caption to prepare; at 9 of 10 "Level
        // 10/10" is made ready. A missing table counts as 0 levels.
        if (profile->LevelChallengeMode() < levels)
            LevelText->PrepareUpcoming(ChallengeCaption(profile->LevelChallengeMode() + 1, levels));
    }
}

void pfb_Gameplay::UpdateBtnChallenge() {
    if (!iconBtnChallenge) return;
    const IFacade* facade = Locator::Get<IFacade>();
    if (!facade) return;
    const std::string_view key = game_flow::Mode() == GAME_MODE::NORMAL_MODE ? "Icon_Challenge" : "Btn_Close";
    if (const engine::SpriteRef* sprite = facade->GetSpriteUI(key)) iconBtnChallenge->SetSprite(*sprite);
}

void pfb_Gameplay::UpdateDots() {
    const PlayerData* profile = Locator::Get<PlayerData>();
    if (!profile) return;
    const int level = profile->CurrentLevel();
    // Two limits, as the layout may hold fewer dots than kDotCount, or more, which are left
    // untouched.
    for (std::size_t i = 0; i < ListDots.size() && i < static_cast<std::size_t>(kDotCount); ++i) {
        engine::Image* dot = ListDots[i];
        if (!dot) continue;
        const bool lit = IsDotLit(static_cast<int>(i), level);
        dot->SetColor(lit ? ActiveDotColor : engine::Color::White());
        const std::vector<engine::SpriteRef>& looks = lit ? DotSpritesLit : DotSpritesUnlit;
        // A dot without a sprite of its own for this look keeps the one it has and changes by
        // colour and size.
        if (i < looks.size() && !looks[i].Empty()) dot->SetSprite(looks[i]);
        const float scale = lit ? 1.0f : DotUnlitScale;
        dot->GetTransform().SetLocalScale({scale, scale, 1.0f});
    }
}

// Icons follow the knives left, slots the most knives seen this level. Starting with 7 and down to
// 4, icons 1 to 4 are on and slots 1 to 7 stay, so three empty slots show what was thrown. Extra
// knives from the booster can still raise the slot count.
void pfb_Gameplay::UpdateUITimeHit() {
    const GameController* controller = Locator::Get<GameController>();
    if (!controller) return;
    const int knives = controller->TimeHits();
    // The slots of the level's knives stay on as spent knives; slots beyond them stay off.
    m_KnifeSlots = std::max(m_KnifeSlots, std::clamp(knives, 0, kKnifeSlots));
    for (int i = 1; i <= kKnifeSlots && i <= static_cast<int>(ListHits.size()); ++i) {
        engine::Image* knife = ListHits[static_cast<std::size_t>(i - 1)];
        if (!knife) continue;
        knife->GetGameObject().SetActive(knives >= i);
        // An icon placed directly in LeftZone has no slot of its own; without this test, switching
        // its parent off would hide the whole zone.
        if (GameObject* slot = knife->GetGameObject().Parent(); slot && slot != LeftZone)
            slot->SetActive(i <= m_KnifeSlots);
    }
}

// ---- hit points and the win -------------------------------------------------------------------------

void pfb_Gameplay::OnUpdateHpBoss(const int hp, const int maxHp) {
    // A level is won once: the first hit at 0 sets END, so further hits before the win sequence
    // stop here and cannot start a second one.
    if (game_flow::State() != GAME_STATE::START) return;
    DoFillAmountHp(hp, maxHp);
    if (hp > 0) return;
    const PlayerData* profile = Locator::Get<PlayerData>();
    // Tutorial level 1 ends by its own path: SlowLevel01 takes over and the ordinary win sequence
    // is not scheduled.
    if (game_flow::Mode() == GAME_MODE::TUTORIAL_MODE && profile && profile->LevelTutorialMode() == 1) {
        game_flow::SetState(GAME_STATE::END);
        SlowLevel01();
        return;
    }
    game_flow::SetState(GAME_STATE::END);
    const engine::ObjectRef<pfb_Gameplay> self(this);
    GetRuntime().Tweens().DelayedCall(kWinSequenceDelay, [self] {
        if (pfb_Gameplay* hud = self.Get()) hud->RunWinSequence();
    });
}

void pfb_Gameplay::RunWinSequence() {
    GameController* controller = Locator::Get<GameController>();
    if (!controller) return;
    controller->OnCreateRewardAfterWinning();
    // Read before OnNextLevel can run, so the coin bonus at the end is decided by the mode the win
    // was made in.
    const GAME_MODE mode = game_flow::Mode();
    if (controller->CurrentMonsterData.TYPE_MONSTER == TYPE_MONSTER::BONUS) {
        controller->OnCreateRewardAfterKillChest();
        // When WinBonus returns true the sequence ends here, with no prize preview, next level or
        // coin bonus from this method.
        if (controller->WinBonus()) return;
    } else if (IsThemedChallenge(mode) && controller->WinBonus()) {
        return;
    }
    const bool levelUnlockOpened = ShowLevelUnlockPopup();
    // An opened preview leads to its own button for the next level, so moving on here as well
    // would advance twice.
    if (!levelUnlockOpened) controller->OnNextLevel();
    if (mode != GAME_MODE::TUTORIAL_MODE) controller->OnBonusCoinWhenKillMonster();
}

void pfb_Gameplay::DoFillAmountHp(const int hp, const int maxHp) {
    if (!HpProgress) return;
    // A zero maximum would divide by zero, so the bar is emptied instead; 30 of 40 fills it to
    // 0.75. The figure changes only once the bar has arrived.
    const float ratio = maxHp != 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
    SetActive(AnimHpProgress, true);
    // Hits can come faster than half a second, so the tween of the last one is ended before a new
    // one takes the bar.
    engine::KillTweens(*HpProgress);
    // The bar is this panel's own child, so its tween (and this callback) cannot outlive the panel; the
    // small capture keeps a hit free of heap allocations.
    engine::TweenFillAmount(*HpProgress, ratio, kHpFillSeconds).OnComplete([this, hp, maxHp] {
        SetActive(AnimHpProgress, false);
        if (HpText) HpText->SetText(HpCaption(hp, maxHp));
    });
    if (AnimHpProgress) engine::TweenFillAmount(*AnimHpProgress, ratio, kHpFillSeconds);
}

// ---- the monster's introduction ---------------------------------------------------------------------

void pfb_Gameplay::OnShowBoss() {
    // Holds back the HUD's taps and hit-point updates until the monster has grown; the START set
    // at the end lets them through again. That takes 2 + 0.7 s for a boss, 1.5 + 0.7 s for a bonus
    // in normal mode and 0.4 + 0.7 s otherwise.
    game_flow::SetState(GAME_STATE::INREVIEW);
    GameController* controller = Locator::Get<GameController>();
    if (!controller) return;
    const TYPE_MONSTER type = controller->CurrentMonsterData.TYPE_MONSTER;
    float wait = kPlainIntroSeconds;
    GameObject* banner = BossWarning;
    if (type == TYPE_MONSTER::BOSS) {
        SetActive(BossWarning, true);
        SetActive(BonusWarning, false);
        SoundManager::Play(SoundManager::SoundType::BOSS_WARNING);
        wait = kBossIntroSeconds;
    } else if (type == TYPE_MONSTER::BONUS && game_flow::Mode() == GAME_MODE::NORMAL_MODE) {
        SetActive(BossWarning, false);
        SetActive(BonusWarning, true);
        banner = BonusWarning;
        wait = kBonusIntroSeconds;
    } else {
        SetActive(BossWarning, false);
        SetActive(BonusWarning, false);
    }
    const engine::ObjectRef<MonsterController> monster(controller->currentMonster);
    // Shrunk to nothing so the monster stays unseen until the wait is over.
    if (MonsterController* m = monster.Get()) m->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});

    const engine::ObjectRef<pfb_Gameplay> self(this);
    const engine::ObjectRef<GameObject> shownBanner(banner);
    GetRuntime().Tweens().DelayedCall(wait, [self, monster, shownBanner] {
        if (GameObject* b = shownBanner.Get()) b->SetActive(false);
        MonsterController* m = monster.Get();
        // If the HUD or the monster went away during the wait, nothing more happens, and START is
        // not set for a monster that is gone.
        if (!self.Get() || !m) return;
        // Once the level is under way (not in the frame that built it), its successor's caption is
        // rendered ahead, so the frame that starts the next level renders none.
        self.Get()->PrepareNextLevelCaption();
        m->ResetScale();
        // Read after ResetScale, as the scale was set to 0 above and the tween would otherwise
        // grow the monster to nothing.
        const engine::Vec3 size = m->GetTransform().LocalScale();
        engine::TweenScale(m->GetTransform(), size, kMonsterGrowSeconds)
            .From(engine::Vec3{0.0f, 0.0f, 0.0f})
            .OnComplete([] { game_flow::SetState(GAME_STATE::START); });
    });
}

// ---- booster, taps and tutorial ---------------------------------------------------------------------

void pfb_Gameplay::ShowButtonBoosterTime(const bool active) {
    if (!btnWatchAds) return;
    GameObject& button = btnWatchAds->GetGameObject();
    if (!active) {
        button.SetActive(false);
        return;
    }
    // A button already on stays where it is, so repeated calls do not restart the slide. The
    // checks after it keep the button off without a connection and in the tutorial.
    if (button.ActiveSelf()) return;
    if (!GetRuntime().Platform().reachability->IsReachable()) return;
    if (game_flow::Mode() == GAME_MODE::TUTORIAL_MODE) return;
    button.SetActive(true);
    auto& rect = engine::RectTransform::Of(button);
    engine::KillTweens(rect);
    engine::KillTweens(button.GetTransform());
    engine::TweenAnchoredPositionX(rect, PositionButtonWatchAds.x, kBoosterSlideSeconds)
        .From(PositionButtonWatchAds.x + kBoosterSlideDistance);
}

void pfb_Gameplay::TapToHit() {
    if (game_flow::State() != GAME_STATE::START) return;
    if (GameController* controller = Locator::Get<GameController>()) controller->TapToHit();
}

void pfb_Gameplay::DoIntro() {
    if (!FX_IntroKnife) return;
    // Switched off and on again, so its animation plays from the start every time.
    FX_IntroKnife->SetActive(false);
    if (const GameController* controller = Locator::Get<GameController>(); controller && controller->KnifeSpawnPos)
        FX_IntroKnife->GetTransform().SetPosition(controller->KnifeSpawnPos->Position());
    FX_IntroKnife->SetActive(true);
}

void pfb_Gameplay::ShowTextTutorial(const int type) {
    SetActive(TutorialZone, true);
    const bool starting = type == kTutorialStartBanner;
    if (TutorialText_Intro) {
        TutorialText_Intro->SetText(starting ? kTutorialStartText : kTutorialCompleteText);
        // The opening text is full size after 0.2 + 0.8 = 1 s and the closing one after 0.5 + 0.8
        // = 1.3 s, both well before the shrink at 2.5 s.
        engine::TweenScale(TutorialText_Intro->GetTransform(), 1.0f, kBannerGrowSeconds)
            .From(0.0f)
            .SetDelay(starting ? kBannerStartDelay : kBannerCompleteDelay);
    }
    const engine::ObjectRef<pfb_Gameplay> self(this);
    GetRuntime().Tweens().DelayedCall(kBannerHoldSeconds, [self, starting] {
        pfb_Gameplay* hud = self.Get();
        if (!hud) return;
        auto finish = [self, starting] {
            if (pfb_Gameplay* h = self.Get()) SetActive(h->TutorialZone, false);
            GameController* controller = Locator::Get<GameController>();
            if (!controller) return;
            if (starting)
                controller->OnCreateMap();
            else
                controller->OnRestart();
        };
        // Without a text there is no tween to wait for, so the next step is run directly;
        // otherwise the tutorial would stop here.
        if (!hud->TutorialText_Intro) return finish();
        engine::TweenScaleX(hud->TutorialText_Intro->GetTransform(), 0.0f, kBannerShrinkSeconds)
            .OnComplete(finish);
    });
}

void pfb_Gameplay::ActiveHandTutorial(const bool active) {
    SetActive(HandTutorial, active);
}

void pfb_Gameplay::ActiveGuideWeapon(const bool /*active*/) {
    // The weapon hint stays as the layout authored it.
}

// ---- badges and the menu ----------------------------------------------------------------------------

bool pfb_Gameplay::HasChallenge() const {
    if (game_flow::Mode() == GAME_MODE::BONUS_MODE) return false;
    const PlayerData* profile = Locator::Get<PlayerData>();
    // Whole-number division: if kLevelsPerChallenge were 10, level 23 would give 2, so a challenge
    // would be waiting with a count of 1 but not with 2. No profile means no challenge.
    return profile && profile->LevelBonusModeUnlock() < profile->CurrentLevel() / kLevelsPerChallenge;
}

void pfb_Gameplay::CheckNotificationChallenge() {
    const bool inChallenge = IsChallengeMode(game_flow::Mode());
    if (HasChallenge()) {
        SetActive(NotiChallange, !inChallenge);
    } else if (!inChallenge) {
        SetActive(btnChallange, MenuShown() && PanelOf(&UIManager::pfb_Challenge));
    } else {
        SetActive(NotiChallange, false);
    }
}

bool pfb_Gameplay::HasUpgradableWeapon() const {
    const ConfigController* config = Locator::Get<ConfigController>();
    if (!config) return false;
    for (const KnifeData& knife : config->KnifeConfig.ListKnifeData) {
        const UserKnifeData* owned = config->UserKnifeConfig.GetKnifeDataById(knife.Id);
        if (!owned) continue;
        // An owned knife at level 0 is judged by the cost of level 1. A level with no row in the
        // table is passed over.
        const KnifeLevelData* level = knife.GetKnifeLevelDataByLevel(std::max(owned->KnifeLevel, 1));
        if (level && owned->piece >= level->PieceNumberToUpgrade) return true;
    }
    return false;
}

void pfb_Gameplay::CheckNotificationBag() {
    const PlayerData* profile = Locator::Get<PlayerData>();
    SetActive(NotiBag, HasUpgradableWeapon() || (profile && profile->Coin() >= kBagBadgeCoins));
}

bool pfb_Gameplay::HasLevelUnlock() const {
    const ConfigController* config = Locator::Get<ConfigController>();
    const PlayerData* profile = Locator::Get<PlayerData>();
    if (!config || !profile) return false;
    const auto& prizes = config->LevelPrizeConfig.LevelPrizeList;
    return std::any_of(prizes.begin(), prizes.end(),
                       [level = profile->CurrentLevel()](const LevelPrizeData& p) {
                           // Strictly below the current level: a prize of level 5 counts from
                           // level 6 on, while the win of level 5 itself is served by
                           // ShowPopupVer2.
                           return p.LevelUnlock < level && !p.IsReceived;
                       });
}

void pfb_Gameplay::CheckNotiLevelUnlock() {
    SetActive(NotiLevelUnLock, HasLevelUnlock());
}

void pfb_Gameplay::UpdateBtnUnlockLevel() {
    const ConfigController* config = Locator::Get<ConfigController>();
    const PlayerData* profile = Locator::Get<PlayerData>();
    const LevelPrizeData* prize =
        config && profile ? config->LevelPrizeConfig.GetNextLevelPrizeDataByLevel(profile->CurrentLevel())
                          : nullptr;
    // No next prize, or no table or profile to look it up in, hides the button with both tiles, so
    // no stale prize is left on it.
    if (!prize) {
        SetActive(LPU_ItemCoin, false);
        SetActive(LPU_ItemWeapon, false);
        SetActive(btnUnlockLevel, false);
        return;
    }
    // Also called from outside the menu, as when the preview popup is enabled, so the button
    // follows the menu's state and does not appear alone.
    SetActive(btnUnlockLevel, MenuShown() && PanelOf(&UIManager::pfb_LevelUnlockReward));
    LevelPrizeItemUI* shown = prize->IsCoinPrize() ? LPU_ItemCoin : LPU_ItemWeapon;
    SetActive(LPU_ItemCoin, shown == LPU_ItemCoin);
    SetActive(LPU_ItemWeapon, shown == LPU_ItemWeapon);
    if (shown) shown->LoadData(prize);
}

// ---- panel ------------------------------------------------------------------------------------------

void pfb_Gameplay::ActiveNormalPopup(const bool active) {
    UIBehavior::ActiveNormalPopup(active);
    if (!active) return;
    DoAnimShowing();
    // Coins or knives may have changed while another screen was open, so the badge is worked out
    // again on return.
    CheckNotificationBag();
}

void pfb_Gameplay::UpdateUI() {
    UIBehavior::UpdateUI();
    ShowCoins();
}

// ---- screens that join the game later ---------------------------------------------------------------
// Until the level-unlock panel is part of the game, the HUD behaves as it does without it: no popup
// opens. The challenge warning and the tutorial's parts are reached through the locator.

bool pfb_Gameplay::ShowLevelUnlockPopup() {
    UIManager* screens = Locator::Get<UIManager>();
    pfb_LevelUnlockReward* prizes = screens ? screens->pfb_LevelUnlockReward.Get() : nullptr;
    return prizes && prizes->ShowPopupVer2();
}

void pfb_Gameplay::OpenLevelUnlockList() {
    UIManager* screens = Locator::Get<UIManager>();
    // False asks ActivePreview for the list view; it does not close the panel.
    if (pfb_LevelUnlockReward* prizes = screens ? screens->pfb_LevelUnlockReward.Get() : nullptr)
        prizes->ActivePreview(false);
}

void pfb_Gameplay::ShowChallengeWarning() {
    const UIManager* screens = Locator::Get<UIManager>();
    if (screens && screens->pfb_Challenge) screens->pfb_Challenge->ActiveWarning(true, {});
}

void pfb_Gameplay::SetTutorialText() {
    const PlayerData* profile = Locator::Get<PlayerData>();
    const auto text = profile ? GameDesignController::TutorialText(profile->LevelTutorialMode()) : std::nullopt;
    // With no text for this tutorial level both captions keep their words.
    if (!text) return;
    if (TutorialText) TutorialText->SetText(*text);
    if (GuideText) GuideText->SetText(*text);
}

void pfb_Gameplay::SlowLevel01() {
    if (TutorialController* tutorial = Locator::Get<TutorialController>()) tutorial->SlowLevel01();
}

bool pfb_Gameplay::IsDoTutorial02() const {
    const PlayerData* profile = Locator::Get<PlayerData>();
    return profile && GameDesignController::IsDoTutorial02(*profile);
}

void pfb_Gameplay::StartTutorial02() {
    Tutorial_02::Init();
}
