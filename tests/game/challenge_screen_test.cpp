// The challenge screen's give-up warning: its 0.55 s scale tweens, the callback after each, and
// Escape, which closes the warning (then the panel) or the list.

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "popups_test_support.h"
#include "ui/challenge/pfb_Challenge.h"

namespace {

using popups_test::BootToStart;
using popups_test::GameWorld;

// The two waits of 0.3 s straddle the 0.55 s tween: at 0.3 s the scale must lie strictly between 0
// and 1 with no callback yet, and at 0.6 s it must have reached 1.
TEST(ChallengeScreenTest, TheWarningScalesOverFiftyFiveHundredthsThenCallsBack) {
    GameWorld world;
    BootToStart(world);
    pfb_Challenge& panel = *world.Ui().pfb_Challenge.Get();
    panel.ActiveNormalPopup(true);
    int calls = 0;
    panel.ActiveWarning(true, [&calls] { ++calls; });
    EXPECT_FALSE(panel.ChallangeZone->ActiveSelf());
    world.Seconds(0.3);
    const float midway = panel.WarningZone->GetTransform().LocalScale().x;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    EXPECT_EQ(calls, 0);
    world.Seconds(0.3);
    EXPECT_FLOAT_EQ(panel.WarningZone->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(calls, 1);

    // The same counter goes on from 1, so a total of 2 shows that closing ran its own callback
    // exactly once and did not run the opening one again.
    panel.ActiveWarning(false, [&calls] { ++calls; });
    world.Seconds(0.6);
    EXPECT_FLOAT_EQ(panel.WarningZone->GetTransform().LocalScale().x, 0.0f);
    EXPECT_TRUE(panel.WarningZone->ActiveSelf()) << "the warning stays active at scale 0";
    EXPECT_EQ(calls, 2);
}

TEST(ChallengeScreenTest, EscapeClosesTheWarningThenThePanelOrTheList) {
    GameWorld world;
    BootToStart(world);
    pfb_Challenge& panel = *world.Ui().pfb_Challenge.Get();
    panel.ActiveNormalPopup(true);
    // With no warning up, one Back hides the panel at once, without a frame having to pass.
    EXPECT_TRUE(world.rt.Input().Back());
    EXPECT_FALSE(panel.IsShown());

    panel.ActiveNormalPopup(true);
    panel.ActiveWarning(true, {});
    world.Seconds(0.6);
    EXPECT_TRUE(world.rt.Input().Back());
    // Back only starts the warning's closing tween here, so the wait has to outlast 0.55 s before
    // the panel is expected to be hidden too.
    world.Seconds(0.6);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(panel.WarningShown());
    // Opened again, it shows the list, not the old warning.
    panel.ActiveNormalPopup(true);
    EXPECT_TRUE(panel.ChallangeZone->ActiveSelf());
    EXPECT_FLOAT_EQ(panel.WarningZone->GetTransform().LocalScale().x, 0.0f);
}

}  // namespace
