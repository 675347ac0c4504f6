/*
 * Drives the UI through ScenarioInput and checks what buttons and drag handlers receive. Clicks go
 * to an object by its path and take effect within the call, while taps and drags are carried out
 * by the frames that follow, so those tests have to run Frame before they look. A refused command
 * must give a reason that names the object or state in the way. The last two tests cover how paths
 * are resolved to objects, both the list of UI objects at a path and a lookup that stays correct
 * while the hierarchy changes.
 */
#include <gtest/gtest.h>

#include "app/ReplayState.h"
#include "app/ScenarioInput.h"
#include "app/ScenePaths.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui_test_support.h"

// Scripted input of the scenario runner, on the engine's input injection.
namespace app {
namespace {

using engine::Button;
using engine::Canvas;
using engine::CanvasGroup;
using engine::Component;
using engine::GameObject;
using engine::Image;
using engine::PointerEventData;
using engine::RectTransform;
using engine::Vec2;
using engine::uitest::RectSpec;
using engine::uitest::UiFixture;

// Anchors at both corners of the parent with a zero size make the rect cover its whole parent.
const RectSpec kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

// Anchors and pivot sit in the middle, so the position is the offset of the box's centre from the
// centre of its parent.
RectSpec Box(Vec2 position, Vec2 size = {200, 100}) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

// Counts the phases of a drag and keeps the last pointer position, in screen pixels. It is put on
// the parent of the dragged object, so its counts also show that the drag reaches an ancestor.
class DragRecorder : public Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    void OnBeginDrag(const PointerEventData&) override { ++begins; }
    void OnDrag(const PointerEventData& e) override {
        ++drags;
        last = e.position;
    }
    void OnEndDrag(const PointerEventData&) override { ++ends; }
    int begins = 0, drags = 0, ends = 0;
    Vec2 last;
};

class ScenarioInputTest : public ::testing::Test, public UiFixture {
protected:
    // The Image gives the button an area that the pointer can hit. The listener holds a reference
    // to the caller's counter, which therefore has to outlive any click on the button.
    Button& MakeButton(const std::string& name, GameObject& parent, const RectSpec& spec, int& clicks) {
        GameObject& object = MakeRect(name, parent, spec);
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        button.OnClick().AddListener([&clicks] { ++clicks; });
        return button;
    }
    Vec2 Centre() { return input.ScreenSize() * 0.5f; }

    ScenarioInput scripted{rt};
};

// Builds the same canvas, panel and button for each case, spoils one thing and clicks by path.
// Both outcomes are checked on the counter as well, since a refused click must not reach the
// button.
TEST_F(ScenarioInputTest, ClickRefusesWithAReason) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture and work on the
        // three objects passed in.
        void (*spoil)(GameObject& canvas, GameObject& panel, Button& button);
        const char* reason;  // empty: the click goes through
    };
    const Case cases[] = {
        {"a clickable button", [](GameObject&, GameObject&, Button&) {}, ""},
        {"no button", [](GameObject&, GameObject&, Button& b) { b.SetEnabled(false); }, "has no button"},
        {"inactive parent", [](GameObject&, GameObject& p, Button&) { p.SetActive(false); },
         "Canvas/Panel is switched off"},
        {"inactive itself", [](GameObject&, GameObject&, Button& b) { b.GetGameObject().SetActive(false); },
         "it is inactive"},
        {"canvas off",
         [](GameObject& c, GameObject&, Button&) { c.GetComponent<Canvas>()->SetEnabled(false); },
         "the canvas of Canvas is off"},
        {"not interactable", [](GameObject&, GameObject&, Button& b) { b.SetInteractable(false); },
         "not interactable"},
        {"group not interactable",
         [](GameObject&, GameObject& p, Button&) { p.AddComponent<CanvasGroup>().SetInteractable(false); },
         "the canvas group of Canvas/Panel is not interactable"},
        {"group blocks input",
         [](GameObject&, GameObject& p, Button&) { p.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
         "input is blocked by the canvas group of Canvas/Panel"},
        {"covered",
         [](GameObject& c, GameObject&, Button&) {
             // Created after the panel, the cover is the later sibling and lies on top of it.
             // Stretched over the canvas, its Image takes the pointer at the button's centre.
             GameObject& cover = c.GetScene().CreateObject("Cover", &c);
             RectTransform::Of(cover).SetAnchors({0, 0}, {1, 1});
             RectTransform::Of(cover).SetSizeDelta({0, 0});
             cover.AddComponent<Image>();
         },
         "covered by Canvas/Cover"},
        {"scaled to nothing",
         [](GameObject&, GameObject&, Button& b) {
             b.GetTransform().SetLocalScale({0, 0, 1});
         },
         "collapsed"},
    };
    for (const Case& c : cases) {
        GameObject& canvas = MakeCanvas("Canvas");
        GameObject& panel = MakeRect("Panel", canvas, kFull);
        int clicks = 0;
        Button& button = MakeButton("Button", panel, Box({0, 0}), clicks);
        c.spoil(canvas, panel, button);
        const UiCommandResult result = scripted.Click("Canvas/Panel/Button");
        // An empty reason marks the case in which the click must go through.
        if (*c.reason == '\0') {
            EXPECT_TRUE(result.ok) << c.name << ": " << result.reason;
            // No frame has run since Click, so the listener was called inside it.
            EXPECT_EQ(clicks, 1) << c.name;
        } else {
            EXPECT_FALSE(result.ok) << c.name;
            EXPECT_NE(result.reason.find(c.reason), std::string::npos) << c.name << ": " << result.reason;
            EXPECT_EQ(clicks, 0) << c.name;
        }
        // The next case uses the same names, so this canvas has to be gone at once for the path to
        // lead to the new button. It also goes before the counter that its listener refers to.
        scene.DestroyImmediate(canvas);
    }
    EXPECT_FALSE(scripted.Click("Nowhere/Button").ok);
}

TEST_F(ScenarioInputTest, TapAtReadsReferenceCanvasUnitsFromTheLowerLeft) {
    SetScreen(1080, 2400);  // the canvas is 720 x 1600
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    // Anchored to the lower left corner, the button covers x 300 to 400 and y 850 to 950 in canvas
    // units. The tap at (360, 900) is inside. Read as pixels it would land at (240, 600) at 1.5
    // pixels per unit, and measured from the top its y would be 700; both would miss.
    MakeButton("Corner", canvas, {{0, 0}, {0, 0}, {0, 0}, {300, 850}, {100, 100}}, clicks);
    scripted.TapAt(360, 900);
    Frame();
    EXPECT_EQ(clicks, 1);
    // 50 units above the button's upper edge, so the count stays at 1.
    scripted.TapAt(360, 1000);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScenarioInputTest, TapPressesTheCentreOfTheScreenNextFrame) {
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("Middle", canvas, Box({0, 0}), clicks);
    scripted.Tap();
    // Tap only queues the press; nothing is clicked before a frame runs.
    EXPECT_EQ(clicks, 0);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScenarioInputTest, ADragRunsOverTheFollowingFramesAndReleasesThePressedButton) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& list = MakeRect("List", canvas, kFull);
    DragRecorder& recorder = list.AddComponent<DragRecorder>();
    int clicks = 0;
    Button& tile = MakeButton("Tile", list, Box({0, 0}), clicks);

    // The drag starts on the tile, but the recorder sits on its parent, the list.
    ASSERT_TRUE(scripted.Drag(tile.GetGameObject(), {-300, 0}, 0.2f).ok);
    // Refused while the first drag is still pending, even though no frame has run yet.
    EXPECT_FALSE(scripted.Drag(tile.GetGameObject(), {10, 0}, 0.2f).ok) << "one drag at a time";
    Frame();
    EXPECT_TRUE(tile.IsPressed());
    while (scripted.IsDragRunning()) Frame();
    Frame();
    EXPECT_EQ(recorder.begins, 1);
    // Several moves must arrive over the 0.2 s, not one jump to the end point.
    EXPECT_GT(recorder.drags, 5);
    EXPECT_EQ(recorder.ends, 1);
    EXPECT_FALSE(tile.IsPressed());
    // The tile was pressed and released, yet a press that turned into a drag must not count as a
    // click.
    EXPECT_EQ(clicks, 0);
    // 300 canvas units to the left at 1.5 px per unit.
    EXPECT_NEAR(recorder.last.x, Centre().x - 450.0f, 1e-3f);

    // An inactive object cannot be dragged, and the refusal says so. The first drag has ended by
    // now, so it is not the reason.
    tile.GetGameObject().SetActive(false);
    const UiCommandResult refused = scripted.Drag(tile.GetGameObject(), {10, 0}, 0.2f);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.reason.find("inactive"), std::string::npos) << refused.reason;
}

TEST_F(ScenarioInputTest, TheObjectsAtAPathAreTheUiObjectsWithThatPathInSceneOrder) {
    GameObject& first = MakeCanvas("Panel");
    GameObject& firstButton = MakeRect("btnPlay", first);
    // Inactive objects still count when a path is resolved; this one is expected first in the
    // answer.
    firstButton.SetActive(false);
    GameObject& second = MakeCanvas("Panel");
    GameObject& secondButton = MakeRect("btnPlay", second);
    scene.CreateObject("btnPlay", &second);  // no rect: not a UI object
    MakeRect("btnPlayAgain", second);
    GameObject& slashed = MakeCanvas("Panel/btnPlay");  // its name alone spells the path
    MakeCanvas("Pane");

    struct Case {
        const char* path;
        std::vector<GameObject*> objects;
    };
    // Paths must match in full: "Pan" does not find "Pane" or "Panel", and neither a trailing
    // slash nor an empty path finds anything. The child at index 2 is btnPlayAgain, because the
    // object without a rect takes index 1.
    const Case cases[] = {
        {"Panel/btnPlay", {&firstButton, &secondButton, &slashed}},
        {"Panel", {&first, &second}},
        {"Panel/btnPlayAgain", {second.Children()[2]}},
        {"Pan", {}},
        {"Panel/", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReplayState::ObjectsAt(rt, c.path), c.objects) << c.path;
}

// Kept answers must follow every change to what a path names.
TEST_F(ScenarioInputTest, ScenePathsFollowTheHierarchy) {
    GameObject& panel = scene.CreateObject("Panel");
    GameObject& other = scene.CreateObject("Other");
    // A pointer rather than a reference, because the button is destroyed and created again below.
    GameObject* button = &scene.CreateObject("btn", &panel);
    const ScenePaths paths(scene);
    // This first lookup gives the object an answer to keep, which the changes below then have to
    // replace.
    ASSERT_EQ(paths.Find("Panel/btn"), button);

    scene.DestroyImmediate(*button);
    // The result must be null and not the address of the destroyed object.
    EXPECT_EQ(paths.Find("Panel/btn"), nullptr) << "destroyed";
    button = &scene.CreateObject("btn", &panel);
    EXPECT_EQ(paths.Find("Panel/btn"), button) << "created";
    button->SetParent(&other);
    EXPECT_EQ(paths.Find("Panel/btn"), nullptr) << "moved away";
    EXPECT_EQ(paths.Find("Other/btn"), button) << "moved here";
    GameObject& first = scene.CreateObject("btnNew", &other);
    // The sibling now stands before the button but still has another name, so the answer must not
    // change. Once it is renamed, two objects share the path and the first in sibling order wins.
    first.SetSiblingIndex(0);
    EXPECT_EQ(paths.Find("Other/btn"), button) << "a sibling moved before it";
    first.SetName("btn");
    EXPECT_EQ(paths.Find("Other/btn"), &first) << "the sibling before it renamed to its name";
}

}  // namespace
}  // namespace app
