// The gameplay HUD on the booted game: captions, dots and knives of the first build, the hit-point bar
// and its text, the kill and the next level, the throw gate, the booster button and the badges.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/MonsterController.h"
#include "popups_test_support.h"
#include "services/AdMediationManager.h"
#include "ui_test_support.h"

namespace {

using ui_test::GameWorld;

// Boots and runs until the first level's monster and knife are introduced and throws count.
void BootToStart(GameWorld& world) {
    // The store is written before Boot so that start-up already sees 0 for the tutorial level. The
    // tests below rely on that: they expect the caption "Level 1" and ten counted knives rather
    // than a tutorial level.
    world.Store().SetInt("LevelTutorialMode", 0);
    world.Boot();
    // The loop stops at the first frame in START and gives up after 600 frames, so a boot that
    // gets stuck ends in the assertion below instead of hanging the test run.
    for (int i = 0; i < 600 && world.Manager().GAME_STATE() != GAME_STATE::START; ++i) world.Frames(1);
    // Reaching START is not enough for the callers: the extra time lets the first fill of the
    // hit-point bar end, and the bar's text is written only then.
    world.Seconds(1.5);
    // A failed ASSERT returns from this helper only, which is why the function must return void.
    // The calling test carries on after it.
    ASSERT_EQ(world.Manager().GAME_STATE(), GAME_STATE::START);
    ASSERT_NE(world.Controller(), nullptr);
}

// Counts by ActiveInHierarchy, so a knife that is itself switched on but sits under an inactive
// parent is not counted as shown.
int KnivesShown(pfb_Gameplay& hud) {
    int shown = 0;
    for (const engine::Image* knife : hud.ListHits)
        if (knife->GetGameObject().ActiveInHierarchy()) ++shown;
    return shown;
}

TEST(HudTest, CaptionTexts) {
    EXPECT_EQ(pfb_Gameplay::LevelCaption(12), "Level 12");
    EXPECT_EQ(pfb_Gameplay::ChallengeCaption(3, 20), "Level 3/20");
    EXPECT_EQ(pfb_Gameplay::HpCaption(120, 120), "120/120");
    EXPECT_EQ(pfb_Gameplay::HpCaption(0, 120), "0/120");
    // Damage can push hit points below zero, as the kill test does with 5 points too many; the
    // caption clamps them to 0 and leaves the maximum as it is.
    EXPECT_EQ(pfb_Gameplay::HpCaption(-5, 120), "0/120");
}

// The dots show the place inside a block of five levels, not the level itself. Level 25 is the
// fifth of its block and lights all five; level 26 opens the next block and lights one.
TEST(HudTest, DotsLightTheLevelsOfTheCurrentBlockOfFive) {
    struct Case {
        int level;
        int lit;
    };
    for (const Case c : {Case{1, 1}, Case{3, 3}, Case{4, 4}, Case{5, 5}, Case{25, 5}, Case{26, 1}}) {
        int lit = 0;
        // IsDotLit gives a bool, so the sum adds 1 for a lit dot and 0 for a dark one.
        for (int dot = 0; dot < pfb_Gameplay::kDotCount; ++dot) lit += pfb_Gameplay::IsDotLit(dot, c.level);
        EXPECT_EQ(lit, c.lit) << "level " << c.level;
        // The count alone would also pass if the dots were lit from the wrong end, so the first
        // dot is checked on its own: it is lit at every level in the table.
        EXPECT_TRUE(pfb_Gameplay::IsDotLit(0, c.level));
    }
}

TEST(HudTest, FirstBuildShowsLevelOneOneDotLitAndTenKnives) {
    GameWorld world;
    BootToStart(world);
    pfb_Gameplay& hud = world.Hud();
    EXPECT_EQ(hud.LevelText->GetText(), "Level 1");
    // Fatal on purpose: the next lines index into the list, and a shorter one would be read out of
    // range.
    ASSERT_EQ(hud.ListDots.size(), 5u);
    EXPECT_EQ(hud.ListDots[0]->GetColor(), hud.ActiveDotColor);
    for (std::size_t i = 1; i < hud.ListDots.size(); ++i)
        EXPECT_EQ(hud.ListDots[i]->GetColor(), engine::Color::White()) << "dot " << i;
    EXPECT_EQ(KnivesShown(hud), 10);
    EXPECT_EQ(hud.BossName->GetText(), world.Controller()->CurrentMonsterData.Name);
    EXPECT_FALSE(hud.BossName->GetText().empty());
    // The monster's first report filled the bar and, once the fill ended, the text.
    const int maxHp = world.Controller()->currentMonster->MaxHp;
    // Both halves of the caption are the maximum because nothing has hit the monster yet.
    EXPECT_EQ(hud.HpText->GetText(), std::to_string(maxHp) + "/" + std::to_string(maxHp));
    EXPECT_FLOAT_EQ(hud.HpProgress->FillAmount(), 1.0f);
}

TEST(HudTest, MenuButtonsOfScreensNotInTheGameStayHidden) {
    GameWorld world;
    BootToStart(world);
    pfb_Gameplay& hud = world.Hud();
    EXPECT_TRUE(hud.btnSettings->GetGameObject().ActiveSelf());
    EXPECT_TRUE(hud.btnBag->GetGameObject().ActiveSelf());
    EXPECT_FALSE(hud.btnChallange->GetGameObject().ActiveSelf());
    EXPECT_TRUE(hud.btnUnlockLevel->GetGameObject().ActiveSelf());
    // The next prize (coins at level 3 in the shipped table) is previewed.
    EXPECT_TRUE(hud.LPU_ItemCoin->GetGameObject().ActiveSelf());
    EXPECT_FALSE(hud.LPU_ItemWeapon->GetGameObject().ActiveSelf());
    // Stops the test here on null, since the next line reads through the pointer.
    ASSERT_NE(hud.LPU_ItemCoin->BigData, nullptr);
    EXPECT_EQ(hud.LPU_ItemCoin->BigData->LevelUnlock, 3);
}

TEST(HudTest, TheBarMovesAtOnceAndTheTextWhenTheFillCompletes) {
    GameWorld world;
    BootToStart(world);
    pfb_Gameplay& hud = world.Hud();
    // 60 of 120 is a fill of 0.5, and the bar starts from 1.0. The checks after 0.25 s therefore
    // look for a value strictly between the two, which proves that the bar glides instead of
    // jumping.
    hud.OnUpdateHpBoss(60, 120);
    world.Seconds(0.25);
    EXPECT_TRUE(hud.AnimHpProgress->GetGameObject().ActiveSelf()) << "the trail shows while the bar moves";
    EXPECT_GT(hud.HpProgress->FillAmount(), 0.5f);
    EXPECT_LT(hud.HpProgress->FillAmount(), 1.0f);
    EXPECT_NE(hud.HpText->GetText(), "60/120");
    // Now 0.55 s after the report, the fill is over: bar and trail both stand at 0.5, the trail is
    // hidden again and the text has caught up.
    world.Seconds(0.3);
    EXPECT_FLOAT_EQ(hud.HpProgress->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(hud.AnimHpProgress->FillAmount(), 0.5f);
    EXPECT_FALSE(hud.AnimHpProgress->GetGameObject().ActiveSelf());
    EXPECT_EQ(hud.HpText->GetText(), "60/120");

    // A hit stopped by the next one leaves the text to the later fill.
    hud.OnUpdateHpBoss(40, 120);
    // Shorter than a fill, which the first part of this test found still running at 0.25 s, so the
    // report of 30 arrives while the one of 40 is still moving the bar.
    world.Seconds(0.1);
    hud.OnUpdateHpBoss(30, 120);
    world.Seconds(0.6);
    EXPECT_EQ(hud.HpText->GetText(), "30/120");

    // Outside START reports are ignored.
    world.Manager().SetGAME_STATE(GAME_STATE::INREVIEW);
    // If this report were taken, the bar would drop to 10/120, about 0.08. It stays at 30/120 =
    // 0.25 and the text does not change either.
    hud.OnUpdateHpBoss(10, 120);
    world.Seconds(0.6);
    EXPECT_EQ(hud.HpText->GetText(), "30/120");
    EXPECT_FLOAT_EQ(hud.HpProgress->FillAmount(), 0.25f);
}

TEST(HudTest, AKillEndsTheLevelAndTheNextLevelIsBuiltOneAndAHalfSecondsLater) {
    GameWorld world;
    BootToStart(world);
    pfb_Gameplay& hud = world.Hud();
    MonsterController* monster = world.Controller()->currentMonster;
    const int maxHp = monster->MaxHp;
    // Five points more than the monster has, so the kill also covers overshoot: the text below
    // must read 0 and not -5.
    monster->OnDamage(maxHp + 5, false);
    EXPECT_EQ(world.Manager().GAME_STATE(), GAME_STATE::END);
    world.Seconds(0.6);
    EXPECT_EQ(hud.HpText->GetText(), "0/" + std::to_string(maxHp));
    EXPECT_FLOAT_EQ(hud.HpProgress->FillAmount(), 0.0f);
    // The waits bracket the 1.5 s delay. 0.6 + 0.8 = 1.4 s is still level 1, and the 0.2 s after
    // it reach 1.6 s, when level 2 must be built.
    world.Seconds(0.8);
    EXPECT_EQ(world.Profile().CurrentLevel(), 1) << "1.4 s after the kill";
    world.Seconds(0.2);
    EXPECT_EQ(world.Profile().CurrentLevel(), 2);
    EXPECT_EQ(hud.LevelText->GetText(), "Level 2");
    // Level 2 is the second of its block, so the dot at index 1 is now lit and the one at index 2
    // is the first white one.
    EXPECT_EQ(hud.ListDots[1]->GetColor(), hud.ActiveDotColor);
    EXPECT_EQ(hud.ListDots[2]->GetColor(), engine::Color::White());
}

// The wait column is the time from the restart until the monster starts to grow. A null banner
// means that neither warning may show.
TEST(HudTest, EachMonsterIsIntroducedByItsKindThenThrowsCount) {
    struct Case {
        int level;
        const char* banner;
        double wait;
    };
    // Levels 2, 4 and 5 of the shipped table: a normal monster, a boss, a chest.
    for (const Case c : {Case{2, nullptr, 0.4}, Case{4, "BossWarning", 2.0}, Case{5, "BonusWarning", 1.5}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameWorld world;
        BootToStart(world);
        pfb_Gameplay& hud = world.Hud();
        engine::AudioSystem& audio = world.rt.Audio();
        // Taken before the restart, so the check below measures only what the restart adds: one
        // play for the boss at level 4 and none for the other two.
        const int warnings = audio.PlayCount("BOSS_WARNING");
        // The level has to be set before OnRestart, which builds the monster for the level the
        // profile holds at that moment. The monster pointer is fetched after the restart for the
        // same reason.
        world.Profile().SetCurrentLevel(c.level);
        world.Controller()->OnRestart();
        MonsterController* monster = world.Controller()->currentMonster;
        ASSERT_NE(monster, nullptr);
        EXPECT_EQ(world.Manager().GAME_STATE(), GAME_STATE::INREVIEW);
        EXPECT_EQ(monster->GetTransform().LocalScale().x, 0.0f);
        // The null test comes first because a std::string must not be built from a null pointer,
        // and the normal monster's case has no banner.
        EXPECT_EQ(hud.BossWarning->ActiveSelf(), c.banner && std::string(c.banner) == "BossWarning");
        EXPECT_EQ(hud.BonusWarning->ActiveSelf(), c.banner && std::string(c.banner) == "BonusWarning");
        EXPECT_EQ(audio.PlayCount("BOSS_WARNING"), warnings + (c.level == 4 ? 1 : 0));

        // Checks just before and just after the wait. For the boss that is 1.9 s, still at scale 0
        // with throws closed, then 2.1 s with the banner gone. Another 0.7 s leaves time to grow
        // to full size and enter START.
        world.Seconds(c.wait - 0.1);
        EXPECT_EQ(world.Manager().GAME_STATE(), GAME_STATE::INREVIEW);
        EXPECT_EQ(monster->GetTransform().LocalScale().x, 0.0f) << "no growth before the banner's time";
        world.Seconds(0.2);
        EXPECT_FALSE(hud.BossWarning->ActiveSelf());
        EXPECT_FALSE(hud.BonusWarning->ActiveSelf());
        world.Seconds(0.7);
        EXPECT_EQ(world.Manager().GAME_STATE(), GAME_STATE::START);
        EXPECT_FLOAT_EQ(monster->GetTransform().LocalScale().x, monster->startScale.x);
    }
}

TEST(HudTest, TheScreenTapThrowsOnlyInStart) {
    GameWorld world;
    // Past the tutorial, so every throw counts (its first level has unlimited knives).
    world.Store().SetInt("LevelTutorialMode", 0);
    BootToStart(world);
    GameController& controller = *world.Controller();
    // The count is compared with this value rather than with a fixed number, so the test does not
    // depend on how many knives the level gives.
    const int before = controller.TimeHits();
    // The state is forced directly, so the state is what differs between the two taps: the first
    // must cost nothing, the second exactly one knife.
    world.Manager().SetGAME_STATE(GAME_STATE::INREVIEW);
    app::ScenarioInput(world.rt).Tap();
    world.Frames(2);
    EXPECT_EQ(controller.TimeHits(), before);
    world.Manager().SetGAME_STATE(GAME_STATE::START);
    app::ScenarioInput(world.rt).Tap();
    world.Frames(2);
    EXPECT_EQ(controller.TimeHits(), before - 1);
}

TEST(HudTest, KnivesShownFollowTheCountUpToTen) {
    GameWorld world;
    BootToStart(world);
    pfb_Gameplay& hud = world.Hud();
    GameController& controller = *world.Controller();
    struct Case {
        int count;
        int shown;
    };
    // The order matters. Going from 3 back up to 10 shows that hidden knives return, and 12 shows
    // that the row stops at ten icons while the count may be higher.
    for (const Case c : {Case{12, 10}, Case{3, 3}, Case{10, 10}, Case{0, 0}}) {
        controller.SetTimeHits(c.count);
        EXPECT_EQ(KnivesShown(hud), c.shown) << "TimeHits " << c.count;
    }
}

TEST(HudTest, TheBoosterIsOfferedOnlyOnlineAndOutsideTheTutorial) {
    struct Case {
        bool online;
        GAME_MODE mode;
        bool shown;
    };
    for (const Case c : {Case{true, GAME_MODE::NORMAL_MODE, true}, Case{false, GAME_MODE::NORMAL_MODE, false},
                         Case{true, GAME_MODE::TUTORIAL_MODE, false}}) {
        SCOPED_TRACE(std::string(c.online ? "online" : "offline") + " mode " +
                     std::to_string(static_cast<int>(c.mode)));
        GameWorld world;
        BootToStart(world);
        pfb_Gameplay& hud = world.Hud();
        // Connection and mode are set before ShowButtonBoosterTime, because the button's state is
        // checked right after that call, with no frame run in between.
        world.rt.Platform().reachability->SetOverride(c.online);
        world.Manager().SetGAME_MODE(c.mode);
        hud.ShowButtonBoosterTime(true);
        engine::GameObject& button = hud.btnWatchAds->GetGameObject();
        EXPECT_EQ(button.ActiveSelf(), c.shown);
        // The two hidden cases end here, as there is no slide to measure.
        if (!c.shown) continue;
        auto& rect = engine::RectTransform::Of(button);
        // No frame has run since the call, so the button must already stand at its start, 400
        // units right of its resting place. After 0.8 s it has arrived.
        EXPECT_FLOAT_EQ(rect.AnchoredX(), hud.PositionButtonWatchAds.x + 400.0f)
            << "slides in from the right";
        world.Seconds(0.8);
        EXPECT_FLOAT_EQ(rect.AnchoredX(), hud.PositionButtonWatchAds.x);
        // Hiding has no slide: the button is off as soon as the call returns.
        hud.ShowButtonBoosterTime(false);
        EXPECT_FALSE(button.ActiveSelf());
    }
}

TEST(HudTest, TheBoosterWithoutAnAdSaysAdsNotReadyAndChangesNothing) {
    GameWorld world;
    BootToStart(world);
    pfb_Gameplay& hud = world.Hud();
    world.rt.Platform().reachability->SetOverride(true);
    hud.ShowButtonBoosterTime(true);
    // Lets the slide finish, so that the click below meets the button at its resting place.
    world.Seconds(0.8);
    const int knives = world.Controller()->TimeHits();
    // Makes sure the message is not on screen yet; otherwise finding it after the click would
    // prove nothing.
    ASSERT_EQ(world.ShownTexts("Ads Not Ready!"), 0);
    const auto clicked = app::ScenarioInput(world.rt).Click(hud.btnWatchAds->GetGameObject());
    ASSERT_TRUE(clicked) << clicked.reason;
    world.Frames(2);
    // The click is counted even though no ad could be shown.
    EXPECT_EQ(AnalyticsManager::EventCount("reward_click"), 1u);
    EXPECT_GE(world.ShownTexts("Ads Not Ready!"), 1);
    EXPECT_EQ(world.Controller()->TimeHits(), knives);
    EXPECT_FALSE(world.Controller()->isRevived);
    EXPECT_TRUE(hud.btnWatchAds->GetGameObject().ActiveSelf());
}

TEST(HudTest, TheProfileAndTheTutorialTableReachTheHudThroughTheirHooks) {
    GameWorld world;
    BootToStart(world);
    pfb_Gameplay& hud = world.Hud();
    PlayerData& profile = world.Profile();
    profile.SetCurrentLevel(29);
    // The rise to 30 is checked while the profile still holds 29: no challenge yet.
    profile.SetCurrentLevel(30);
    EXPECT_FALSE(hud.NotiChallange->ActiveSelf());
    // While the rise to 31 is checked the profile holds 30, the first level that offers a
    // challenge when nothing is unlocked yet, so the badge turns on here.
    profile.SetCurrentLevel(31);
    EXPECT_TRUE(hud.NotiChallange->ActiveSelf());

    // The end of the first tutorial block (levels 1-5) shows "Tutorial complete!", then restarts.
    profile.SetLevelTutorialMode(5);
    // More than a query: after this call the HUD must show the closing message, and the restart
    // follows within the 2.9 s waited below.
    const bool blockOver =
        Facade::Instance()->ConfigController->TutorialModeConfig.IsNextLevelTutorial(profile);
    EXPECT_TRUE(blockOver);
    EXPECT_TRUE(hud.TutorialZone->ActiveSelf());
    EXPECT_EQ(hud.TutorialText_Intro->GetText(), "Tutorial complete!");
    world.Seconds(2.9);
    EXPECT_FALSE(hud.TutorialZone->ActiveSelf());
    EXPECT_EQ(hud.LevelText->GetText(), "Level 31") << "the restart built the normal level";
}

// An ad network that always has a rewarded ad and ends it with the given result.
class ReadyAds : public AdMediationManager {
public:
    bool IsRewardReady() override { return true; }
    void ShowRewardAd(RewardCallback callback) override {
        ++shown;
        // The callback runs inside this call, so the booster's effects are in place before
        // ShowRewardAd returns, and one frame after the click is enough to check them.
        callback(result);
    }
    // Left at false by the booster test below, so the ad reports no reward and the knives must be
    // given all the same.
    bool result = false;
    int shown = 0;
};

TEST(HudTest, TheBoosterWithAnAdGivesFiveKnivesWhateverTheAdReports) {
    GameWorld world;
    world.Store().SetInt("LevelTutorialMode", 0);
    BootToStart(world);
    auto& ads = popups_test::ReplaceAds<ReadyAds>(world.rt);
    // Checked before the click, because the counter in ads means something only if Instance()
    // hands out this very object.
    ASSERT_EQ(AdMediationManager::Instance(), &ads);
    pfb_Gameplay& hud = world.Hud();
    GameController& controller = *world.Controller();
    // A known start for the sum: 3 knives plus the 5 of the booster make the 8 expected below.
    controller.SetTimeHits(3);
    world.rt.Platform().reachability->SetOverride(true);
    hud.ShowButtonBoosterTime(true);
    world.Seconds(0.8);
    const auto clicked = app::ScenarioInput(world.rt).Click(hud.btnWatchAds->GetGameObject());
    ASSERT_TRUE(clicked) << clicked.reason;
    world.Frames(1);
    EXPECT_EQ(ads.shown, 1);
    EXPECT_EQ(controller.TimeHits(), 8);
    EXPECT_TRUE(controller.isRevived);
    EXPECT_FALSE(hud.btnWatchAds->GetGameObject().ActiveSelf());
    EXPECT_EQ(world.Manager().GAME_STATE(), GAME_STATE::START);
    EXPECT_EQ(world.ShownTexts("Ads Not Ready!"), 0);
}

TEST(HudTest, ChallengeModesCaptionTheirProgressAndSwapTheChallengeIcon) {
    GameWorld world;
    BootToStart(world);
    pfb_Gameplay& hud = world.Hud();
    // Read from the loaded configuration, so the caption's total stays right when the table gains
    // or loses levels.
    const auto levels = Facade::Instance()->ConfigController->BonusModeConfig.ListLevelData.size();
    // Set before the mode changes, since the caption is checked right after the switch. The normal
    // level is kept apart from it: back in NORMAL_MODE the caption is "Level 1" again, not "Level
    // 3".
    world.Profile().SetLevelChallengeMode(3);
    world.Manager().SetGAME_MODE(GAME_MODE::BONUS_MODE);
    EXPECT_EQ(hud.LevelText->GetText(), "Level 3/" + std::to_string(levels));
    EXPECT_EQ(hud.iconBtnChallenge->Sprite().name, "ui_icon_close");
    world.Manager().SetGAME_MODE(GAME_MODE::TUTORIAL_MODE);
    EXPECT_EQ(hud.LevelText->GetText(), "Tutorial");
    world.Manager().SetGAME_MODE(GAME_MODE::NORMAL_MODE);
    EXPECT_EQ(hud.LevelText->GetText(), "Level 1");
    EXPECT_EQ(hud.iconBtnChallenge->Sprite().name, "ui_icon_challenge");
}

TEST(HudTest, ChallengeAvailabilityAndTheBagBadge) {
    GameWorld world;
    BootToStart(world);
    pfb_Gameplay& hud = world.Hud();
    PlayerData& profile = world.Profile();
    struct Case {
        int level;
        int unlocks;
        GAME_MODE mode;
        bool available;
    };
    // The level needed rises with the unlocks: 30 with none and 60 with one, each tested one level
    // below and exactly at the limit. The last case has level enough, but a running challenge mode
    // rules out a new offer.
    for (const Case c :
         {Case{59, 1, GAME_MODE::NORMAL_MODE, false}, Case{60, 1, GAME_MODE::NORMAL_MODE, true},
          Case{30, 0, GAME_MODE::NORMAL_MODE, true}, Case{29, 0, GAME_MODE::NORMAL_MODE, false},
          Case{60, 1, GAME_MODE::BONUS_MODE, false}}) {
        profile.SetCurrentLevel(c.level);
        profile.SetLevelBonusModeUnlock(c.unlocks);
        world.Manager().SetGAME_MODE(c.mode);
        EXPECT_EQ(hud.HasChallenge(), c.available) << "level " << c.level << ", unlocks " << c.unlocks;
    }
    world.Manager().SetGAME_MODE(GAME_MODE::NORMAL_MODE);
    // Required for the loop below: with a weapon ready to upgrade, the badge could have a reason
    // other than the coins.
    ASSERT_FALSE(hud.HasUpgradableWeapon());
    // One coin either side of the limit: 999 leaves the badge off and 1000 turns it on.
    for (const auto& [coins, badge] : {std::pair{999, false}, std::pair{1000, true}}) {
        profile.SetCoin(coins);
        hud.CheckNotificationBag();
        EXPECT_EQ(hud.NotiBag->ActiveSelf(), badge) << coins << " coins";
        EXPECT_EQ(hud.CoinText->GetText(), std::to_string(coins)) << "the counter follows update_coin";
    }
}

}  // namespace
