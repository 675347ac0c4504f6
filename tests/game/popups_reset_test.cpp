// The level reset: 50 coins per level reached, credited as the coin flight lands (twice that after a
// watched ad while the offer still reads the single amount), the prizes converted, "reset_level"
// raised and the profile back at level 1 with no bonus play used.

#include <gtest/gtest.h>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "data/ConfigController.h"
#include "engine/ui/Text.h"
#include "popups_test_support.h"
#include "ui/popups/LevelResetPopup.h"

namespace {

using popups_test::BootToStart;
using popups_test::Click;
using popups_test::GameWorld;
using popups_test::InstallAds;
using popups_test::Result;
using popups_test::Shown;

// Takes the level reset from the lose popup to the fresh start in a booted game, and compares
// profile, store and scene with what it must leave behind. Saved values are seeded in the store
// before BootToStart, so the boot reads them. OpenReset then goes the player's way, through a lost
// ending and the lose popup's reset button. The tests press the offer's own buttons by path and
// let game time pass where an animation or a level load has to finish.
int s_ResetRaised = 0;
// Bound as a template argument, so it carries no test state and counts in the file-level variable,
// which a test zeroes before it registers.
void OnResetLevel() {
    ++s_ResetRaised;
}

// The lose popup, then its reset button.
LevelResetPopup& OpenReset(GameWorld& world) {
    Result(world).ProcessEndgame(END_STATE::LOSE);
    world.Frames(1);
    // EXPECT and not ASSERT, which can only leave a function that returns void.
    EXPECT_TRUE(Click(world, "pfb_Result/LosePopup/btnReset"));
    // Lets the opening animation end, so callers find the popup at full scale and can press its
    // buttons.
    world.Seconds(0.6);
    LevelResetPopup* reset = Result(world).LevelResetPopup;
    EXPECT_TRUE(Shown(reset));
    return *reset;
}

TEST(LevelResetTest, TheOfferIsFiftyCoinsPerLevelReached) {
    EXPECT_EQ(LevelResetPopup::CoinsFor(1), 50);
    EXPECT_EQ(LevelResetPopup::CoinsFor(37), 1850);
    GameWorld world;
    BootToStart(world);
    for (const int level : {1, 37, 120}) {
        world.Profile().SetCurrentLevel(level);
        LevelResetPopup& reset = OpenReset(world);
        EXPECT_EQ(reset.CoinReset, level * 50);
        EXPECT_EQ(reset.coinText->GetText(), std::to_string(level * 50));
        EXPECT_FLOAT_EQ(reset.GetTransform().LocalScale().x, 1.0f);
        // Steps back from the offer, so the next round opens it anew and must read the new level,
        // as in 120 * 50 = 6000.
        Result(world).OnClickMask();
    }
}

TEST(LevelResetTest, ResetAtThirtySevenCreditsEighteenFiftyBeforeTheFlightAndStartsLevelOne) {
    GameWorld world;
    world.Store().SetInt("CurrentLevel", 37);
    world.Store().SetInt("LevelBonusModeUnlock", 1);
    world.Store().SetInt("Coin", 40);
    BootToStart(world);
    s_ResetRaised = 0;
    EventHandler::RegisterEvent(EventID::m_reset_level, Delegate<>::Bind<&OnResetLevel>());
    ConfigController& tables = *Facade::Instance()->ConfigController;
    ASSERT_FALSE(tables.LevelPrizeConfig.LevelPrizeList.empty());
    // A reference, so the checks after the reset read the live entry. Marking it received first
    // makes the later false prove that the reset cleared it.
    LevelPrizeData& first = tables.LevelPrizeConfig.LevelPrizeList.front();
    first.IsReceived = true;

    OpenReset(world);
    ASSERT_TRUE(Click(world, "pfb_Result/LevelResetPopup/PopupZone/btnReset"));
    EXPECT_EQ(s_ResetRaised, 1);
    EXPECT_EQ(world.Profile().CurrentLevel(), 1);
    EXPECT_EQ(world.Profile().LevelBonusModeUnlock(), 0);
    EXPECT_FALSE(Result(world).IsShown());
    EXPECT_EQ(first.IdPrize, 9999);
    EXPECT_EQ(first.NumberPrize, LevelPrizeConfig::kResetCoinPrize);
    EXPECT_FALSE(first.IsReceived);
    // The coins are the player's (and saved) while they are still in the air.
    EXPECT_EQ(world.Profile().Coin(), 40 + 1850);
    EXPECT_EQ(world.Store().GetInt("Coin", 0), 40 + 1850);
    world.Seconds(2.5);
    // The landing coins add nothing more: paying at both moments would give 40 + 2 * 1850 = 3740.
    EXPECT_EQ(world.Profile().Coin(), 40 + 1850);
    world.Seconds(1.0);
    EXPECT_EQ(world.Manager().GAME_STATE(), GAME_STATE::START);
    EXPECT_EQ(world.Controller()->CurrentLevelData->LevelId, 1);
}

TEST(LevelResetTest, AWatchedAdDoublesThePayoutWhileTheOfferReadsTheSingleAmount) {
    GameWorld world;
    world.Store().SetInt("CurrentLevel", 37);
    BootToStart(world);
    popups_test::FakeAds& ads = InstallAds(world);
    ads.ready = true;
    LevelResetPopup& reset = OpenReset(world);
    ASSERT_TRUE(Click(world, "pfb_Result/LevelResetPopup/PopupZone/btnWatchAds"));
    // The press alone resets nothing; the reset waits for the ad's callback, which FinishAd runs.
    EXPECT_EQ(world.Profile().CurrentLevel(), 37);
    ads.FinishAd();
    EXPECT_EQ(reset.coinText->GetText(), "1850");
    EXPECT_EQ(world.Profile().CurrentLevel(), 1);
    world.Seconds(2.5);
    // 2 * 37 * 50, with no coins seeded before the boot.
    EXPECT_EQ(world.Profile().Coin(), 3700);
}

TEST(LevelResetTest, NoAdReadyLeavesTheOfferAsItWas) {
    GameWorld world;
    world.Store().SetInt("CurrentLevel", 9);
    BootToStart(world);
    InstallAds(world).ready = false;
    LevelResetPopup& reset = OpenReset(world);
    ASSERT_TRUE(Click(world, "pfb_Result/LevelResetPopup/PopupZone/btnWatchAds"));
    EXPECT_TRUE(Shown(&reset));
    EXPECT_EQ(world.ShownTexts("Ads Not Ready!"), 1);
    // As long as the other tests give the coin flight, so a late payout would show up too.
    world.Seconds(2.5);
    EXPECT_EQ(world.Profile().CurrentLevel(), 9);
    EXPECT_EQ(world.Profile().Coin(), 0);
}

}  // namespace
