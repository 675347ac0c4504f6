// The weapon swap refuses a second swap while one runs: two overlapping rotations would equip a knife
// that is not the one shown at the spawn point.

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/KnifeController.h"
#include "gameplay/SwapWeaponController.h"
#include "popups_test_support.h"

namespace {

using popups_test::BootToStart;
using popups_test::GameWorld;

TEST(SwapWeaponTest, ASwapDuringASwapOrALevelBuildDoesNothing) {
    GameWorld world;
    world.Store().SetInt("CurrentLevel", 6);
    BootToStart(world);
    std::vector<SwapWeaponController*> swaps;
    world.rt.GetScene().FindAllOfType<SwapWeaponController>(swaps, true);
    ASSERT_EQ(swaps.size(), 1u);
    SwapWeaponController& swap = *swaps.front();
    ASSERT_NE(swap.Weapon01, nullptr);
    ASSERT_NE(swap.Weapon02, nullptr);
    const int first = swap.Weapon01->IdKnife;
    const int waiting = world.Controller()->currentKnife->IdKnife;

    swap.Swap();
    EXPECT_EQ(world.Manager().GAME_STATE(), GAME_STATE::INREVIEW);
    world.Frames(3);
    swap.Swap();  // refused: the first swap still runs
    world.Seconds(0.4);
    EXPECT_EQ(world.Manager().GAME_STATE(), GAME_STATE::START);
    EXPECT_EQ(world.Profile().CurrentKnifeId(), first);
    EXPECT_EQ(world.Controller()->currentKnife->IdKnife, first);
    EXPECT_EQ(swap.Weapon02->IdKnife, waiting);

    // During a level's introduction (INREVIEW) a swap does nothing either.
    world.Controller()->OnRestart();
    world.Frames(2);
    ASSERT_NE(world.Manager().GAME_STATE(), GAME_STATE::START);
    const int equipped = world.Profile().CurrentKnifeId();
    swap.Swap();
    world.Seconds(0.4);
    EXPECT_EQ(world.Profile().CurrentKnifeId(), equipped);
}

}  // namespace
