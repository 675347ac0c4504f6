// The bonus-level reward popup: set-up from the pending rewards (a knife drawn once and kept), the
// doubling by a watched ad, and the claim that pays, empties the list, writes the emptied list and
// moves on.

#include <gtest/gtest.h>

#include <string>

#include "data/ConfigController.h"
#include "engine/platform/AtomicFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "popups_test_support.h"
#include "ui/popups/CongratulationPopup.h"
#include "ui/popups/RewardPopup.h"
#include "ui/popups/UI_RewardCoinItem.h"
#include "ui/popups/UI_RewardKnifeItem.h"
#include "ui/popups/pfb_Reward.h"

namespace {

using popups_test::BootToStart;
using popups_test::Click;
using popups_test::GameWorld;
using popups_test::InstallAds;
using popups_test::Result;
using popups_test::Shown;

// Follows pending rewards from the controller's ListRewardItem through the popup's tiles to the
// player's coins, knife pieces and saved files. ShowRewards fills the list and raises the bonus
// ending; the popup then draws any open knife into that same list, doubling changes its numbers,
// and the claim pays from it and empties it. The list is therefore the shared state that the tests
// read at each stage. The last suite checks the separate reward panel, which is handed a knife
// directly and closes after an animation.
ConfigController& Tables() {
    return *Facade::Instance()->ConfigController;
}

// Bad names and missing files give their own markers, so a failed comparison tells the two apart,
// and neither can pass for the "[]" of an emptied list.
std::string RewardFile(GameWorld& world) {
    const auto path = world.rt.Platform().dataFolder.PathOf("RewardChallengeModePath");
    return path ? engine::AtomicFile::ReadText(*path).value_or("<missing>") : "<bad name>";
}

// Replaces the pending list and raises the ending without playing a level. The panel keeps one
// reward popup, so a reference from an earlier call also sees what a later call shows.
RewardPopup& ShowRewards(GameWorld& world, std::vector<RewardItem> rewards) {
    world.Controller()->ListRewardItem = std::move(rewards);
    Result(world).ProcessEndgame(END_STATE::WIN_BONUS);
    world.Frames(1);
    RewardPopup* popup = Result(world).RewardPopup;
    EXPECT_TRUE(Shown(popup));
    return *popup;
}

TEST(RewardPopupTest, TilesShowTheCoinsAndTheDrawnKnifeWhichIsKeptWhenSetUpAgain) {
    GameWorld world;
    BootToStart(world);
    // The NONE entry must touch neither tile: its 4 may not turn up in the coin text of 250 or the
    // knife count of 1.
    RewardPopup& popup = ShowRewards(
        world, {{REWARD_TYPE::COIN, 0, 250}, {REWARD_TYPE::WEAPON_TYPE1, 0, 1}, {REWARD_TYPE::NONE, 0, 4}});
    EXPECT_TRUE(Shown(popup.UI_RewardCoinItem));
    EXPECT_EQ(popup.UI_RewardCoinItem->NumberCoin->GetText(), "250");
    ASSERT_TRUE(Shown(popup.UIRewardKnifeItem));
    EXPECT_EQ(popup.UIRewardKnifeItem->numKnife->GetText(), "1");
    // The reward went in with Id 0; the popup has written the drawn knife back into the list,
    // where the claim will find it.
    const int drawn = world.Controller()->ListRewardItem[1].Id;
    const KnifeData* knife = Tables().KnifeConfig.GetKnifeDataById(drawn);
    ASSERT_NE(knife, nullptr);
    // WEAPON_TYPE1 draws a common, uncommon or rare knife.
    EXPECT_LE(static_cast<int>(knife->KNIFE_RARITY), static_cast<int>(KNIFE_RARITY::RARE));
    // The draw is random, so the expected pictures are looked up by the drawn knife and not fixed
    // here.
    EXPECT_EQ(popup.UIRewardKnifeItem->KnifeImg->Sprite(), Tables().SpriteKnifeConfig.GetSpiteById(drawn));
    EXPECT_EQ(popup.UIRewardKnifeItem->BGRarity->Sprite(),
              Tables().SpriteKnifeConfig.GetBGSpriteByRarity(static_cast<int>(knife->KNIFE_RARITY)));
    EXPECT_TRUE(Shown(popup.btnWatchAds));

    // A second set-up finds an Id that is no longer 0 and keeps it; drawing again would swap the
    // knife the player has already seen.
    popup.SetUp(END_STATE::WIN_BONUS);
    EXPECT_EQ(world.Controller()->ListRewardItem[1].Id, drawn);

    // Only coins: the knife tile stays hidden; several coin rewards show the last.
    ShowRewards(world, {{REWARD_TYPE::COIN, 0, 100}, {REWARD_TYPE::COIN, 0, 700}});
    EXPECT_FALSE(Shown(popup.UIRewardKnifeItem));
    // The last amount, not the sum of 800.
    EXPECT_EQ(popup.UI_RewardCoinItem->NumberCoin->GetText(), "700");
}

TEST(RewardPopupTest, ClaimPaysCoinsAndPiecesEmptiesTheListWritesItAndMovesOn) {
    GameWorld world;
    world.Store().SetInt("CurrentLevel", 5);
    world.Store().SetInt("Coin", 10);
    BootToStart(world);
    const int piecesBefore = Tables().UserKnifeConfig.GetKnifeDataById(3006)->piece;
    // The knife comes with its Id already set, so nothing is drawn and the pieces can be followed
    // by number.
    ShowRewards(world, {{REWARD_TYPE::COIN, 0, 300}, {REWARD_TYPE::WEAPON_TYPE1, 3006, 2}});
    // Saved before the claim, so that the "[]" below proves the claim rewrote a file that held
    // rewards.
    ASSERT_TRUE(Tables().SaveDataReward());
    ASSERT_NE(RewardFile(world), "[]");

    ASSERT_TRUE(Click(world, "pfb_Result/RewardPopup/btnClaim"));
    EXPECT_FALSE(Result(world).IsShown());
    EXPECT_FALSE(Shown(Result(world).RewardPopup));
    EXPECT_TRUE(world.Controller()->ListRewardItem.empty());
    EXPECT_EQ(RewardFile(world), "[]");
    EXPECT_EQ(Tables().UserKnifeConfig.GetKnifeDataById(3006)->piece, piecesBefore + 2);
    const auto knives = world.rt.Platform().dataFolder.PathOf("UserKnifeConfig");
    ASSERT_TRUE(knives);
    // Looks for the exact JSON text, so the field order, the missing spaces and the knife level of
    // 0 all count; a change to how knives are written has to be made here too.
    EXPECT_NE(engine::AtomicFile::ReadText(*knives).value_or("").find(
                  "{\"KnifeId\":3006,\"KnifeLevel\":0,\"piece\":" + std::to_string(piecesBefore + 2) + "}"),
              std::string::npos);
    // The level moves from 5 to 6 at once, while the coins are checked after their flight: 10 +
    // 300 = 310.
    EXPECT_EQ(world.Profile().CurrentLevel(), 6);
    // The coins fly to the counter.
    world.Seconds(2.5);
    EXPECT_EQ(world.Profile().Coin(), 310);
}

// A claim in normal play must not leave the paid rewards in the file: a later start inside a challenge
// mode reads the file and would pay them again.
TEST(RewardPopupTest, ClaimedRewardsAreNotPaidAgainByALaterStartInAChallenge) {
    GameWorld world;
    BootToStart(world);
    ShowRewards(world, {{REWARD_TYPE::COIN, 0, 500}});
    ASSERT_TRUE(Tables().SaveDataReward());
    ASSERT_TRUE(Click(world, "pfb_Result/RewardPopup/btnClaim"));
    world.Seconds(2.5);
    ASSERT_EQ(world.Profile().Coin(), 500);

    // A reward that was never saved. If the list is empty after LoadData, the file's empty list
    // has replaced it; starting from an empty list would prove nothing.
    world.Controller()->ListRewardItem = {{REWARD_TYPE::COIN, 0, 999}};
    world.Manager().SetGAME_MODE(GAME_MODE::GHOST_MODE);
    world.Controller()->LoadData();
    EXPECT_TRUE(world.Controller()->ListRewardItem.empty());
}

TEST(RewardPopupTest, AWatchedAdDoublesEveryRewardOnceAndHidesTheAdButton) {
    GameWorld world;
    world.Store().SetInt("Coin", 0);
    BootToStart(world);
    popups_test::FakeAds& ads = InstallAds(world);
    ads.ready = true;
    // Knife 3010 stands for the knives that were not drawn and must gain no pieces. If the draw
    // happens to pick it, the check further down is skipped.
    const int piecesBefore = Tables().UserKnifeConfig.GetKnifeDataById(3010)->piece;
    RewardPopup& popup = ShowRewards(world, {{REWARD_TYPE::COIN, 0, 300}, {REWARD_TYPE::WEAPON_TYPE2, 0, 1}});
    const int drawn = world.Controller()->ListRewardItem[1].Id;
    ASSERT_TRUE(Click(world, "pfb_Result/RewardPopup/btnWatchAds"));
    ads.FinishAd();
    EXPECT_TRUE(popup.isEarnX2Reward);
    EXPECT_FALSE(Shown(popup.btnWatchAds));
    EXPECT_EQ(popup.UI_RewardCoinItem->NumberCoin->GetText(), "600");
    EXPECT_EQ(popup.UIRewardKnifeItem->numKnife->GetText(), "2");
    EXPECT_EQ(world.Controller()->ListRewardItem[1].Id, drawn);
    // A second doubling is not possible.
    popup.OnEarnX2Reward();
    EXPECT_EQ(world.Controller()->ListRewardItem[0].number, 600);

    const int drawnBefore = Tables().UserKnifeConfig.GetKnifeDataById(drawn)->piece;
    ASSERT_TRUE(Click(world, "pfb_Result/RewardPopup/btnClaim"));
    // The claim clears the flag; left set, it would keep the ad from being offered for the next
    // rewards.
    EXPECT_FALSE(popup.isEarnX2Reward);
    EXPECT_EQ(Tables().UserKnifeConfig.GetKnifeDataById(drawn)->piece, drawnBefore + 2);
    if (drawn != 3010) {
        EXPECT_EQ(Tables().UserKnifeConfig.GetKnifeDataById(3010)->piece, piecesBefore);
    }
    world.Seconds(2.5);
    EXPECT_EQ(world.Profile().Coin(), 600);

    // The next reward popup offers the ad again.
    ShowRewards(world, {{REWARD_TYPE::COIN, 0, 200}});
    EXPECT_TRUE(Shown(popup.btnWatchAds));
}

TEST(RewardPopupTest, NoAdReadyShowsTheToastAndKeepsTheRewards) {
    GameWorld world;
    BootToStart(world);
    InstallAds(world).ready = false;
    RewardPopup& popup = ShowRewards(world, {{REWARD_TYPE::COIN, 0, 300}});
    ASSERT_TRUE(Click(world, "pfb_Result/RewardPopup/btnWatchAds"));
    EXPECT_EQ(world.ShownTexts("Ads Not Ready!"), 1);
    EXPECT_FALSE(popup.isEarnX2Reward);
    // Without an ad the amount stays single and the popup stays open, so the player can still
    // claim.
    EXPECT_EQ(world.Controller()->ListRewardItem[0].number, 300);
    EXPECT_TRUE(Shown(&popup));
}

}  // namespace

namespace {

TEST(RewardPanelTest, TheNewKnifeViewShowsTheKnifeAndClaimingClosesThePanelAfterItsOutro) {
    GameWorld world;
    BootToStart(world);
    pfb_Reward& panel = *world.Ui().pfb_Reward.Get();
    ASSERT_FALSE(panel.IsShown());
    const KnifeData* knife = Tables().KnifeConfig.GetKnifeDataById(3015);
    ASSERT_NE(knife, nullptr);
    // The panel is shown first and then given the knife, which opens the view inside it.
    panel.ActiveNormalPopup(true);
    panel.OnUpdateReward(*knife, 3);
    world.Frames(1);
    CongratulationPopup& view = *panel.CongratulationPopup;
    EXPECT_TRUE(Shown(&view));
    EXPECT_EQ(panel.LuckyKnife.Id, 3015);
    EXPECT_EQ(view.KnifeImg->Sprite(), Tables().SpriteKnifeConfig.GetSpiteById(3015));
    EXPECT_EQ(view.numKnife->GetText(), "3");
    // Lets the view finish opening before its button is pressed.
    world.Seconds(0.6);
    ASSERT_TRUE(Click(world, "pfb_Reward/CongratulationPopup/btnClaim"));
    // The click starts the outro and does not hide the panel yet; half a second later both panel
    // and view are gone.
    EXPECT_TRUE(panel.IsShown());
    world.Seconds(0.5);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(Shown(&view));
}

}  // namespace
