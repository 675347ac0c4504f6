// The tutorial's rules, its slow finish (never left slow) and the focus overlay (never a trap).

#include <gtest/gtest.h>

#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "popups_test_support.h"
#include "services/GameDesignController.h"
#include "ui/popups/LosePopup.h"
#include "ui/tutorial/TutorialController.h"
#include "ui/tutorial/Tutorial_01.h"
#include "ui/tutorial/pfb_TutorialPanel.h"

namespace {

using popups_test::BootToStart;
using popups_test::GameWorld;
using popups_test::Result;

TEST(TutorialRulesTest, InstructionTextsAndTheClickThroughThresholds) {
    const std::pair<int, const char*> texts[] = {{1, "Try to hit the target to zero hp"},
                                                 {2, "TRY TO HIT WEEKNESS"},
                                                 {3, "WEEKNESS IS ORANGE LINE"},
                                                 {4, "TRY TO HIT WEEKNESS"},
                                                 {5, "TRY TO HIT RED LINE"},
                                                 {11, "TRY TO AVOID SATELLITES"},
                                                 {12, "TRY TO AVOID SATELLITES"},
                                                 {21, "DON'T HIT BLACK LINE"},
                                                 {22, "DON'T HIT BLACK LINE"}};
    for (const auto& [level, text] : texts) EXPECT_EQ(GameDesignController::TutorialText(level), text) << level;
    for (const int level : {0, 6, 13, 23}) EXPECT_FALSE(GameDesignController::TutorialText(level)) << level;

    GameWorld world;
    BootToStart(world);
    PlayerData& profile = world.Profile();
    profile.SetCoin(10999);
    EXPECT_FALSE(GameDesignController::IsDoTutorial01(profile));
    profile.SetCoin(11000);
    EXPECT_TRUE(GameDesignController::IsDoTutorial01(profile));
    // The coins are set while the chest tutorial counts as done, so the HUD's coin handler does not start
    // it (which would mark it done) before the rule is asked.
    profile.SetIs_First_Time_Open_Chest(1);
    profile.SetCoin(999);
    profile.SetIs_First_Time_Open_Chest(0);
    EXPECT_FALSE(GameDesignController::IsDoTutorial02(profile));
    profile.SetIs_First_Time_Open_Chest(1);
    profile.SetCoin(1000);
    EXPECT_FALSE(GameDesignController::IsDoTutorial02(profile)) << "done once, never again";
    profile.SetIs_First_Time_Open_Chest(0);
    EXPECT_TRUE(GameDesignController::IsDoTutorial02(profile));
}

// Leaving the level during the 2 s of slow motion puts time back to 1 at once, and the slow finish's
// next level does not run on top of the restart.
TEST(TutorialSlowFinishTest, LeavingTheLevelMidwayRestoresTheTimeScale) {
    GameWorld world;
    BootToStart(world);
    auto* tutorial = Locator::Get<TutorialController>();
    ASSERT_NE(tutorial, nullptr);
    const int tutorialLevel = world.Profile().LevelTutorialMode();
    tutorial->SlowLevel01();
    EXPECT_FLOAT_EQ(world.rt.GetTime().TimeScale(), 0.3f);
    world.Seconds(0.5);
    world.Controller()->OnRestart();
    EXPECT_FLOAT_EQ(world.rt.GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(tutorial->SlowMotionRunning());
    world.Seconds(2.5);
    EXPECT_FLOAT_EQ(world.rt.GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(world.Profile().LevelTutorialMode(), tutorialLevel);
}

// The upgrade tutorial's overlay is left by the highlighted button, by Escape, or by itself when its
// target is gone; it never stays over the screen.
TEST(TutorialOverlayTest, TheOverlayNeverTrapsThePlayer) {
    GameWorld world;
    world.Store().SetInt("Coin", 11000);
    BootToStart(world);
    pfb_TutorialPanel& overlay = *world.Ui().pfb_TutorialPanel.Get();
    pfb_Result& result = Result(world);
    engine::Button* upgrade = result.LosePopup->btnUpgradeWeapon;

    // The lose popup starts the tutorial a frame after it shows, on the real upgrade button; a hidden
    // target ends it at once.
    result.ProcessEndgame(END_STATE::LOSE);
    world.Frames(2);
    ASSERT_TRUE(overlay.IsShown());
    EXPECT_EQ(overlay.FocusTarget(), &upgrade->GetGameObject());
    upgrade->GetGameObject().SetActive(false);
    Tutorial_01::Init();
    EXPECT_FALSE(overlay.IsShown()) << "a hidden target leaves nothing over the popup";

    upgrade->GetGameObject().SetActive(true);
    Tutorial_01::Init();
    ASSERT_TRUE(overlay.IsShown());
    EXPECT_EQ(overlay.FocusTarget(), &upgrade->GetGameObject());
    EXPECT_TRUE(world.rt.Input().Back());
    EXPECT_FALSE(overlay.IsShown());
    EXPECT_TRUE(result.IsShown()) << "Escape closes the overlay only";

    Tutorial_01::Init();
    ASSERT_TRUE(overlay.IsShown());
    result.ActiveNormalPopup(false);
    world.Frames(1);
    EXPECT_FALSE(overlay.IsShown()) << "the target's panel closed";
    EXPECT_EQ(overlay.btnRectangle->OnClick().ListenerCount(), 0u);

    result.ProcessEndgame(END_STATE::LOSE);
    upgrade->GetGameObject().SetActive(true);
    Tutorial_01::Init();
    ASSERT_TRUE(overlay.IsShown());
    overlay.btnRectangle->OnClick().Invoke();
    EXPECT_FALSE(result.IsShown()) << "the tap pressed the real upgrade button";
    EXPECT_TRUE(overlay.IsShown()) << "the bag opened: its open-chest button is highlighted next";
    ASSERT_NE(overlay.FocusTarget(), nullptr);
    EXPECT_EQ(overlay.FocusTarget()->Name(), "btnOpenChest");
}

// The lose popup is still growing when the upgrade tutorial starts: the highlight keeps to the button
// as it grows (placed once, it sat over the button above), and the dimming leaves it clear.
TEST(TutorialOverlayTest, TheHighlightFollowsItsTargetAsItPopsIn) {
    GameWorld world;
    world.Store().SetInt("Coin", 11000);
    BootToStart(world);
    pfb_TutorialPanel& overlay = *world.Ui().pfb_TutorialPanel.Get();
    pfb_Result& result = Result(world);
    result.ProcessEndgame(END_STATE::LOSE);
    world.Frames(2);
    ASSERT_EQ(overlay.FocusTarget(), &result.LosePopup->btnUpgradeWeapon->GetGameObject());
    world.Seconds(1.0);

    struct Box {
        float x0, y0, x1, y1;
    };
    const auto box = [](engine::GameObject& object) {
        const auto c = engine::RectTransform::Of(object).WorldCorners();
        return Box{c[0].x, c[0].y, c[2].x, c[2].y};
    };
    const Box target = box(result.LosePopup->btnUpgradeWeapon->GetGameObject());
    const Box frame = box(*overlay.rectangleFocus);
    EXPECT_NEAR(frame.x0, target.x0, 0.02f);
    EXPECT_NEAR(frame.y0, target.y0, 0.02f);
    EXPECT_NEAR(frame.x1, target.x1, 0.02f);
    EXPECT_NEAR(frame.y1, target.y1, 0.02f);
    // The shade's top piece ends above the button, its bottom piece starts below it.
    engine::GameObject* top = overlay.panel->FindChild("Top");
    engine::GameObject* bottom = overlay.panel->FindChild("Bottom");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_GE(box(*top).y0, (target.y0 + target.y1) * 0.5f);
    EXPECT_LE(box(*bottom).y1, (target.y0 + target.y1) * 0.5f);
}

}  // namespace
