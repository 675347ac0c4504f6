// The result panel: which popup each ending shows, the loss path of each mode through the level
// controller, the back action, and the challenge-end popup's claim.

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "popups_test_support.h"
#include "data/ConfigController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/challenge/BonusModePopup.h"
#include "ui/challenge/UI_ItemCoin.h"
#include "ui/popups/LevelResetPopup.h"
#include "ui/popups/LosePopup.h"
#include "ui/popups/OPPPopup.h"
#include "ui/popups/RewardPopup.h"
#include "ui/reward/UI_ItemWeapon.h"

namespace {

using popups_test::BootToStart;
using popups_test::Click;
using popups_test::GameWorld;
using popups_test::Result;
using popups_test::Shown;

// Checks the result panel from both of its entrances: endings handed straight to ProcessEndgame,
// and losses that the level controller reaches by itself once its throws are set to 0. ShownPopup
// turns the panel's popups into a single value, so a test can compare the whole panel at once, and
// a second popup left open fails in whichever test it happens. The later tests follow the player's
// way on from there: back steps, the replay, and the challenge claim with its effect on the
// profile, the knife pieces, the reward file and the game mode.
ConfigController& Configs() {
    return *Facade::Instance()->ConfigController;
}

// A file that cannot be opened reads as an empty string, which differs from the "[]" of an emptied
// list, so a missing file fails the comparison.
std::string RewardFile(GameWorld& world) {
    const auto path = world.rt.Platform().dataFolder.PathOf("RewardChallengeModePath");
    std::ifstream in(*path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

enum class Popup { None, OPP, Lose, Reward, Reset, ChallengeEnd };

// Walks a table of the panel's popups and returns the last one shown, or None. Shown accepts null
// and asks for activity in the hierarchy, so a popup under a hidden panel counts as not shown. Two
// at once are reported here, and the caller still gets a value to compare.
Popup ShownPopup(pfb_Result& result) {
    int shown = 0;
    Popup which = Popup::None;
    const std::pair<const engine::Component*, Popup> popups[] = {{result.OPPPopup, Popup::OPP},
                                                                 {result.LosePopup, Popup::Lose},
                                                                 {result.RewardPopup, Popup::Reward},
                                                                 {result.LevelResetPopup, Popup::Reset},
                                                                 {result.BonusModePopup, Popup::ChallengeEnd}};
    for (const auto& [component, popup] : popups) {
        if (!Shown(component)) continue;
        ++shown;
        which = popup;
    }
    EXPECT_LE(shown, 1) << "more than one popup is shown";
    return which;
}

TEST(ResultPanelTest, EachEndingShowsItsPopupAndOnlyThatOne) {
    GameWorld world;
    BootToStart(world);
    pfb_Result& result = Result(world);
    struct Case {
        END_STATE state;
        Popup popup;
    };
    // The cases share one world and their order matters: each ending has to put away the popup
    // before it. WIN follows the challenge-end popup and must leave none, and PRELOSE comes again
    // at the end to show that its popup can be reopened.
    const Case cases[] = {{END_STATE::PRELOSE, Popup::OPP},      {END_STATE::LOSE, Popup::Lose},
                          {END_STATE::WIN_BONUS, Popup::Reward}, {END_STATE::END_CHALLENGE_MODE, Popup::ChallengeEnd},
                          {END_STATE::WIN, Popup::None},         {END_STATE::WIN_BOSS, Popup::None},
                          {END_STATE::PRELOSE, Popup::OPP}};
    for (const Case& c : cases) {
        result.ProcessEndgame(c.state);
        world.Frames(1);
        // The panel itself is up for the wins too, although none of these popups belongs to them.
        EXPECT_TRUE(result.IsShown()) << "state " << static_cast<int>(c.state);
        EXPECT_EQ(ShownPopup(result), c.popup) << "state " << static_cast<int>(c.state);
    }
}

TEST(ResultPanelTest, ALossOpensThePopupOfItsModeAndRevive) {
    struct Case {
        GAME_MODE mode;
        bool revived;
        Popup popup;
        bool panelShown;
    };
    // A normal loss gives the second chance first and, with isRevived set, goes straight to the
    // lose popup. A challenge loss ends in the challenge-end popup, for BONUS_MODE even with
    // isRevived set. A tutorial loss leaves the panel hidden.
    const Case cases[] = {{GAME_MODE::NORMAL_MODE, false, Popup::OPP, true},
                          {GAME_MODE::NORMAL_MODE, true, Popup::Lose, true},
                          {GAME_MODE::GHOST_MODE, false, Popup::ChallengeEnd, true},
                          {GAME_MODE::BONUS_MODE, true, Popup::ChallengeEnd, true},
                          {GAME_MODE::TUTORIAL_MODE, false, Popup::None, false}};
    for (const Case& c : cases) {
        // A new world per case, because the mode and the tutorial level are seeded in the store
        // and have to be there before the boot.
        GameWorld world;
        world.Store().SetInt("GameMode", static_cast<int>(c.mode));
        world.Store().SetInt("LevelTutorialMode", c.mode == GAME_MODE::TUTORIAL_MODE ? 2 : 0);
        // Booted by hand: BootToStart would write 0 to LevelTutorialMode and so undo the tutorial
        // case. The 600 frames bound the wait if START never comes.
        world.Boot();
        for (int i = 0; i < 600 && world.Manager().GAME_STATE() != GAME_STATE::START; ++i) world.Frames(1);
        world.Seconds(1.5);
        ASSERT_EQ(world.Manager().GAME_MODE(), c.mode);
        world.Controller()->isRevived = c.revived;
        // No throws left makes the controller end the level, so the choice of popup is tested
        // through it and not by a direct ProcessEndgame.
        world.Controller()->SetTimeHits(0);
        world.Seconds(0.5);
        pfb_Result& result = Result(world);
        EXPECT_EQ(result.IsShown(), c.panelShown) << "mode " << static_cast<int>(c.mode);
        EXPECT_EQ(ShownPopup(result), c.popup) << "mode " << static_cast<int>(c.mode);
    }
}

TEST(ResultPanelTest, BackWalksFromTheOfferToTheLosePopupAndFromTheExplanationToTheOffer) {
    GameWorld world;
    BootToStart(world);
    pfb_Result& result = Result(world);
    result.ProcessEndgame(END_STATE::PRELOSE);
    world.Frames(1);

    // Escape: second chance -> lose popup.
    EXPECT_TRUE(world.rt.Input().Back());
    // No frame is run between the key and this check, so the popups must be swapped within the
    // call to Back.
    EXPECT_EQ(ShownPopup(result), Popup::Lose);
    // Back on the lose popup changes nothing but is not passed on behind the panel.
    EXPECT_TRUE(world.rt.Input().Back());
    EXPECT_EQ(ShownPopup(result), Popup::Lose);

    ASSERT_TRUE(Click(world, "pfb_Result/LosePopup/btnReset"));
    EXPECT_EQ(ShownPopup(result), Popup::Reset);
    ASSERT_TRUE(Click(world, "pfb_Result/LevelResetPopup/PopupZone/btnGuide"));
    LevelResetPopup& reset = *result.LevelResetPopup;
    // The explanation and the offer are two zones of the same popup, so ShownPopup reads Reset for
    // both and the zones have to be checked themselves.
    EXPECT_TRUE(reset.GuideZone->ActiveSelf());
    EXPECT_FALSE(reset.PopupZone->ActiveSelf());

    // Explanation -> offer (the reset popup stays), offer -> lose popup.
    result.OnClickMask();
    EXPECT_EQ(ShownPopup(result), Popup::Reset);
    EXPECT_TRUE(reset.PopupZone->ActiveSelf());
    EXPECT_FALSE(reset.GuideZone->ActiveSelf());
    ASSERT_TRUE(Click(world, "pfb_Result/LevelResetPopup/btnClose"));
    EXPECT_EQ(ShownPopup(result), Popup::Lose);

    // A tap on the dark mask around the popup is the same back action.
    result.ProcessEndgame(END_STATE::PRELOSE);
    world.Frames(1);
    // The point has to lie on the mask, outside the popup; a tap on the popup would not go back.
    app::ScenarioInput(world.rt).TapAt(30.0f, 30.0f);
    world.Frames(1);
    EXPECT_EQ(ShownPopup(result), Popup::Lose);

    // A hidden panel leaves Escape to others.
    result.ActiveNormalPopup(false);
    world.Frames(1);
    EXPECT_FALSE(result.OnBack());
}

TEST(ResultPanelTest, TryingAgainReplaysTheLevelAndHidesThePanel) {
    GameWorld world;
    BootToStart(world);
    world.Controller()->SetTimeHits(0);
    world.Seconds(0.5);
    ASSERT_EQ(world.Manager().GAME_STATE(), GAME_STATE::END);
    // The loss opened the second chance, since isRevived was not set. The mask steps on to the
    // lose popup, which holds the try-again button.
    Result(world).OnClickMask();
    ASSERT_TRUE(Click(world, "pfb_Result/LosePopup/btnTryAgain"));
    EXPECT_FALSE(Result(world).IsShown());
    world.Seconds(2.0);
    EXPECT_EQ(world.Manager().GAME_STATE(), GAME_STATE::START);
    // The throws were set to 0 above, so 10 shows that the level was really set up again.
    EXPECT_EQ(world.Controller()->TimeHits(), 10);
    EXPECT_EQ(world.Profile().CurrentLevel(), 1);
}

// A lost challenge shows what it collected; claiming pays it, empties the saved list and returns to
// the normal level the player had reached.
TEST(ResultPanelTest, ChallengeEndClaimPaysEmptiesTheFileAndReturnsToTheNormalLevel) {
    GameWorld world;
    world.Store().SetInt("GameMode", static_cast<int>(GAME_MODE::GHOST_MODE));
    world.Store().SetInt("CurrentLevel", 12);
    world.Store().SetInt("Coin", 0);
    // Together with CurrentLevel 12 this gives the "3/12" on the popup.
    world.Store().SetInt("LevelBonusMode", 3);
    BootToStart(world);
    GameController& level = *world.Controller();
    // Set after the boot, so nothing loaded replaces it. The fields are type, Id and number; the
    // knife's Id of 0 means that it is still to be drawn.
    level.ListRewardItem = {{REWARD_TYPE::COIN, 0, 120}, {REWARD_TYPE::WEAPON_TYPE1, 0, 2}};
    level.SetTimeHits(0);
    world.Seconds(0.5);
    pfb_Result& result = Result(world);
    ASSERT_EQ(ShownPopup(result), Popup::ChallengeEnd);
    BonusModePopup& popup = *result.BonusModePopup;
    EXPECT_EQ(popup.LevelText->GetText(), "3/12");
    EXPECT_TRUE(popup.btnPlayAgain->GetGameObject().ActiveSelf());
    // One tile per pending reward is made; the knife reward takes the first, the coin has its own.
    ASSERT_EQ(popup.ListItemWeapon.size(), 2u);
    EXPECT_TRUE(popup.ListItemWeapon[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(popup.ListItemWeapon[1]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(popup.ItemCoin->GetGameObject().ActiveSelf());
    // Read after the popup has opened, since showing the reward is what fills in the Id.
    const int knifeId = level.ListRewardItem[1].Id;
    ASSERT_GT(knifeId, 0) << "the knife reward is drawn when the popup shows it";
    // Taken before the claim, because the drawn knife varies and may already have pieces; the
    // claim is measured as a gain of 2.
    const int piecesBefore = Configs().UserKnifeConfig.GetKnifeDataById(knifeId)->piece;

    ASSERT_TRUE(Click(world, "pfb_Result/BonusModePopup/btnClaim"));
    EXPECT_FALSE(result.IsShown());
    // Paid by the time the click's frame has run, with no wait for a coin flight.
    EXPECT_EQ(world.Profile().Coin(), 120);
    EXPECT_EQ(Configs().UserKnifeConfig.GetKnifeDataById(knifeId)->piece, piecesBefore + 2);
    EXPECT_TRUE(level.ListRewardItem.empty());
    EXPECT_EQ(RewardFile(world), "[]");
    EXPECT_EQ(world.Manager().GAME_MODE(), GAME_MODE::NORMAL_MODE);
    world.Seconds(2.0);
    EXPECT_EQ(world.Manager().GAME_STATE(), GAME_STATE::START);
    // CurrentLevelData is an optional; the assertion keeps the next line from reading an empty
    // one.
    ASSERT_TRUE(level.CurrentLevelData.has_value());
    EXPECT_EQ(level.CurrentLevelData->LevelId, 12);

    // The tiles are reused: a second ending with one knife reward makes no new tile.
    world.Manager().SetGAME_MODE(GAME_MODE::GHOST_MODE);
    level.ListRewardItem = {{REWARD_TYPE::WEAPON_TYPE2, 0, 1}};
    result.ProcessEndgame(END_STATE::END_CHALLENGE_MODE);
    EXPECT_EQ(popup.ListItemWeapon.size(), 2u);
    EXPECT_TRUE(popup.ListItemWeapon[0]->GetGameObject().ActiveSelf());
    // The coin tile was shown by the first ending, so it must be hidden actively when no coins are
    // pending.
    EXPECT_FALSE(popup.ItemCoin->GetGameObject().ActiveSelf());
}

}  // namespace
