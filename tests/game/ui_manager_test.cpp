// The screen manager: which panels exist and show after start-up, the show/hide contract of every
// panel, and the two canvas fixers.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/AddRenderCamera2Canvas.h"
#include "ui/FixResolution.h"
#include "ui/UIBehavior.h"
#include "ui_test_support.h"

namespace {

using ui_test::GameWorld;

// The resource name doubles as the name of the panel's game object, which is how the start-up test
// matches an entry to a created panel.
struct PanelCase {
    const char* resource;
    bool shown;
};

// The panels of this build, in creation order, with their state after start-up.
constexpr PanelCase kPanels[] = {
    {"pfb_GamePlay", true},         {"pfb_Result", false},           {"pfb_Message", true},
    {"pfb_Bag", false},             {"pfb_Reward", false},           {"pfb_ShowEffect", true},
    {"pfb_Settings", false},        {"pfb_LostConnection", false},   {"pfb_LevelUnlockReward", false},
    {"pfb_MultiKnifeReward", false}, {"pfb_Challenge", false},       {"pfb_TutorialPanel", false},
};

TEST(UiManagerTest, StartUpCreatesThePanelsInOrderAndHidesThoseThatStartHidden) {
    GameWorld world;
    world.Boot();
    const auto& panels = world.Ui().listPopup;
    // Fatal on purpose: the loop uses one index for both lists, so a difference in length would
    // read past the end of the table.
    ASSERT_EQ(panels.size(), std::size(kPanels));
    for (std::size_t i = 0; i < panels.size(); ++i) {
        SCOPED_TRACE(kPanels[i].resource);
        EXPECT_EQ(panels[i]->GetGameObject().Name(), kPanels[i].resource);
        EXPECT_EQ(panels[i]->IsShown(), kPanels[i].shown);
        // Hiding switches the canvas only: the panel's object stays active.
        EXPECT_TRUE(panels[i]->GetGameObject().ActiveSelf());
    }
    UIManager& ui = world.Ui();
    // Ties the manager's named handles to places in the creation order. The indexes are positions
    // in kPanels, so inserting or moving a panel there means changing them here too.
    EXPECT_EQ(ui.pfb_Gameplay.Base(), panels[0]);
    EXPECT_EQ(ui.pfb_Result.Base(), panels[1]);
    EXPECT_EQ(ui.pfb_Settings.Base(), panels[6]);
    EXPECT_EQ(ui.pfb_Bag.Base(), panels[3]);
    EXPECT_EQ(ui.pfb_LevelUnlockReward.Base(), panels[8]);
    EXPECT_EQ(ui.pfb_Challenge.Base(), panels[10]);
    EXPECT_EQ(ui.pfb_TutorialPanel.Base(), panels[11]);
    EXPECT_EQ(world.log.Errors("panel"), 0);
}

// Counts its refreshes.
class CountingPanel : public UIBehavior {
public:
    // Replaces the refresh with a counter, so the test can tell how often showing a panel asked
    // for one.
    void UpdateUI() override { ++refreshes; }
    int refreshes = 0;
};

TEST(UiManagerTest, ShowingRefreshesEvenWhenShownAndHidingAHiddenPanelChangesNothing) {
    engine::Runtime rt(ui_test::Options());
    // Created inactive, so that the canvas is already on the object when SetActive(true) wakes the
    // panel; the checks below expect CanvasComponent to be set by then.
    engine::GameObject& object = rt.GetScene().CreateObject("Panel", nullptr, false);
    object.AddComponent<engine::Canvas>();
    auto& panel = object.AddComponent<CountingPanel>();
    object.SetActive(true);
    ASSERT_NE(panel.CanvasComponent, nullptr);
    EXPECT_EQ(panel.refreshes, 1) << "switched on once, at creation";
    EXPECT_EQ(panel.CanvasComponent->RenderMode(), engine::CanvasRenderMode::ScreenSpaceCamera);

    panel.ActiveNormalPopup(true);
    panel.ActiveNormalPopup(true);
    // One refresh from creation plus one for each of the two calls: the second counts although the
    // panel was already showing.
    EXPECT_EQ(panel.refreshes, 3);
    EXPECT_TRUE(panel.IsShown());

    panel.ActiveNormalPopup(false);
    EXPECT_FALSE(panel.IsShown());
    panel.ActiveNormalPopup(false);
    EXPECT_FALSE(panel.IsShown());
    // Still 3 after two calls with false, so hiding refreshes nothing, whether the panel was
    // showing or not.
    EXPECT_EQ(panel.refreshes, 3);
    EXPECT_TRUE(object.ActiveSelf());
}

TEST(UiManagerTest, ActivePopupHidesEveryPanelBeforeShowingItself) {
    GameWorld world;
    world.Boot();
    UIBehavior* settings = world.Ui().pfb_Settings.Base();
    ASSERT_NE(settings, nullptr);
    // Unlike ActiveNormalPopup, this clears the screen first. Even the panels that show from
    // start-up, such as pfb_GamePlay and pfb_Message, must be hidden afterwards.
    settings->ActivePopup(true);
    for (UIBehavior* panel : world.Ui().listPopup)
        EXPECT_EQ(panel->IsShown(), panel == settings) << panel->GetGameObject().Name();
}

// Width and height are the output size in pixels, and the ratio tested is height divided by width:
// 2400 / 1080 is about 2.22. A match of 1 follows the height, 0 the width.
struct FixerCase {
    float width;
    float height;
    float expectedMatch;
};

// The authored match is 0.5; only a ratio below 1.6 (height) or above 2.1 (width) changes it.
constexpr FixerCase kFixerCases[] = {
    {1080.0f, 1620.0f, 1.0f},  // 1.5
    {1080.0f, 2400.0f, 0.0f},  // 2.22
    {1080.0f, 1920.0f, 0.5f},  // 1.78
    {1080.0f, 1728.0f, 0.5f},  // 1.6 exactly stays
    {1080.0f, 2268.0f, 0.5f},  // 2.1 exactly stays
    {1536.0f, 2048.0f, 1.0f},  // 3:4
    {1170.0f, 2532.0f, 0.0f},  // 9:19.5
};

TEST(UiManagerTest, FixersMatchHeightOnWideAndWidthOnTallScreensOnly) {
    // A new runtime for each size, because the fixers act on the first frame and need an untouched
    // scaler.
    for (const FixerCase& c : kFixerCases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        engine::Runtime rt(ui_test::Options());
        engine::CameraView view;
        view.outputSize = {c.width, c.height};
        // The view is in place before the fixers are added, so they find the tested size whenever
        // they read it.
        rt.Input().SetView(view);
        engine::GameObject& canvas = rt.GetScene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
        // Stands for the authored value. The sizes between the limits, and those exactly on 1.6 or
        // 2.1, must still have it after the frame.
        scaler.SetMatchWidthOrHeight(0.5f);
        canvas.AddComponent<AddRenderCamera2Canvas>();
        canvas.AddComponent<FixResolution>();
        EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), 0.5f) << "nothing changes before the first frame";
        rt.Frame(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), c.expectedMatch);
    }
}

}  // namespace
