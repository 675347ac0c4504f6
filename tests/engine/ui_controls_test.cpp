/*
 * Drives the UI controls with frames and queued pointer input and checks what they show: tint,
 * visual scale, knob position and active labels. The first tests build a small canvas by hand with
 * MakeCanvas, MakeRect and Box and rely on UiFixture for frames and taps. The last one writes a
 * prefab to a temporary folder, loads it through a Runtime of its own and compares the components
 * with the JSON. Animated values are checked once enough frames have passed for them to settle,
 * while plain state can be read right after the call that changes it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/TempFolder.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollPager.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITweens.h"
#include "ui_test_support.h"

namespace engine {
namespace {

using uitest::RectSpec;
using uitest::UiFixture;

constexpr float kEps = 1e-3f;

// Anchors and pivot all sit in the middle, so `position` is the offset of the rect's centre from
// its parent's centre and `size` is its full size, whatever the parent measures.
RectSpec Box(Vec2 position, Vec2 size = {200, 100}) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

// Joins the UI helpers to a gtest fixture; Frame, TapObject and the input queue come from
// UiFixture.
class UiControlsTest : public ::testing::Test, public UiFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

TEST_F(UiControlsTest, AButtonShowsItsPressedAndDisabledLooks) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& object = MakeRect("Button", canvas, Box({0, 0}));
    Image& face = object.AddComponent<Image>();
    Button& button = object.AddComponent<Button>();
    // Lets the button settle in its normal look, so that the later changes can be put down to the
    // pointer.
    Frames(2);
    EXPECT_EQ(face.Tint(), button.NormalColor());
    EXPECT_FLOAT_EQ(Rect(object).VisualScale(), 1.0f);

    // The pointer goes down and stays down: the pressed look has to hold until the release is
    // queued further below. {0, 0} on the canvas is the centre of the button.
    input.QueuePointerDown(0, Screen(canvas, {0, 0}));
    Frames(12);
    EXPECT_EQ(face.Tint(), button.PressedColor()) << "pressed tint after the fade";
    EXPECT_FLOAT_EQ(Rect(object).VisualScale(), button.PressedScale()) << "shrunk while held";
    // The button works on a tint and a visual scale kept apart from the authored colour and the
    // rect's size. Writing to those instead would lose the authored values and could upset layout.
    EXPECT_EQ(face.GetColor(), Color::White()) << "the authored colour is untouched";
    EXPECT_EQ(Rect(object).Size(), (Vec2{200, 100})) << "the rect keeps its size";

    input.QueuePointerUp(0, Screen(canvas, {0, 0}));
    // Two frames after the release the scale has left its pressed value but need not be back yet,
    // which proves an animated return. The 20 frames that follow let it finish at exactly 1.
    Frame();
    Frame();
    EXPECT_GT(Rect(object).VisualScale(), button.PressedScale()) << "springing back";
    Frames(20);
    EXPECT_FLOAT_EQ(Rect(object).VisualScale(), 1.0f);
    EXPECT_EQ(face.Tint(), button.NormalColor());

    // The group sits on the canvas, above the button, and the button's own switch is not touched:
    // the verdict comes from the parent alone.
    canvas.AddComponent<CanvasGroup>().SetInteractable(false);
    Frames(12);
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(face.Tint(), button.DisabledColor()) << "a group that is not interactable greys it out";
}

// A selectable remembers its groups' verdict between frames; every change that can alter it is seen.
TEST_F(UiControlsTest, InteractabilityFollowsEveryChangeOfTheGroupsAbove) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeRect("Panel", canvas, Box({0, 0}, {300, 300}));
    GameObject& other = MakeRect("Other", canvas, Box({0, 0}, {300, 300}));
    GameObject& object = MakeRect("Button", panel, Box({0, 0}, {200, 100}));
    object.AddComponent<Image>();
    Button& button = object.AddComponent<Button>();
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    CanvasGroup& closed = other.AddComponent<CanvasGroup>();
    // Closed before the button is anywhere near it, so this matters once the button moves under
    // it.
    closed.SetInteractable(false);
    Frame();
    EXPECT_TRUE(button.IsInteractable());
    group.SetInteractable(false);
    EXPECT_FALSE(button.IsInteractable()) << "the group's switch";
    group.SetInteractable(true);
    EXPECT_TRUE(button.IsInteractable());
    // Moving in the hierarchy swaps one set of groups for another without any group changing
    // itself, so the move must count as a change too.
    object.SetParent(&other, false);
    EXPECT_FALSE(button.IsInteractable()) << "moved under a closed group";
    // A disabled group has no say, although its interactable flag is still off; enabling it again
    // brings the flag back into force.
    closed.SetEnabled(false);
    EXPECT_TRUE(button.IsInteractable()) << "that group switched off";
    closed.SetEnabled(true);
    EXPECT_FALSE(button.IsInteractable());
    // Ignoring the groups above does not lift this group's own switch, so the button below it
    // stays closed, also after its branch has been switched off and on.
    closed.SetIgnoreParentGroups(true);
    other.SetActive(false);
    other.SetActive(true);
    EXPECT_FALSE(button.IsInteractable()) << "deactivated and back";
    // The panel's group is open again, so after the move nothing but the button's own switch can
    // keep it closed.
    button.SetInteractable(false);
    object.SetParent(&panel, false);
    EXPECT_FALSE(button.IsInteractable()) << "its own switch";
}

// The state and its display run at different speeds: IsOn, the listener and the labels change with
// the tap, while the knob needs frames to slide from -30 to 30.
TEST_F(UiControlsTest, AToggleFlipsOnClickAndSlidesItsKnob) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& object = MakeRect("Switch", canvas, Box({0, 0}, {120, 60}));
    Image& background = object.AddComponent<Image>();
    GameObject& knob = MakeRect("Knob", object, Box({-30, 0}, {50, 50}));
    knob.AddComponent<Image>();
    GameObject& onLabel = MakeRect("On", object, Box({0, 0}));
    GameObject& offLabel = MakeRect("Off", object, Box({0, 0}));
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.SetKnob(&Rect(knob));
    toggle.SetKnobPositions({-30, 0}, {30, 0});
    toggle.SetBackground(&background);
    toggle.SetBackgroundColors(Color::Black(), Color::White());
    // Handing over the labels also applies the current state to them: the checks below run without
    // a frame in between, and the toggle starts off.
    toggle.SetStateObjects(&onLabel, &offLabel);
    std::vector<bool> changes;
    // Records the values as well as the number of calls, so a repeated or wrong notification would
    // show up in the list.
    toggle.OnValueChanged().AddListener([&changes](bool on) { changes.push_back(on); });

    EXPECT_FALSE(onLabel.ActiveSelf());
    EXPECT_TRUE(offLabel.ActiveSelf());
    TapObject(object);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    EXPECT_TRUE(onLabel.ActiveSelf());
    EXPECT_FALSE(offLabel.ActiveSelf());
    // Three frames are few enough to catch the knob on its way, strictly between its two ends; a
    // jump would land on 30 and fail.
    Frames(3);
    const float midway = Rect(knob).AnchoredPosition().x;
    EXPECT_GT(midway, -30);
    EXPECT_LT(midway, 30);
    Frames(20);
    EXPECT_NEAR(Rect(knob).AnchoredPosition().x, 30, kEps);
    EXPECT_EQ(background.GetColor(), Color::White());

    // The knob still slides back to -30, but the list of changes keeps its one entry from the tap.
    toggle.SetIsOnWithoutNotify(false);
    Frames(20);
    EXPECT_EQ(changes.size(), 1u) << "no notification";
    EXPECT_NEAR(Rect(knob).AnchoredPosition().x, -30, kEps);
    // The toggle is off at this point, so a tap that got through would turn it on.
    toggle.SetInteractable(false);
    TapObject(object);
    EXPECT_FALSE(toggle.IsOn());
}

// Starts five tweens at once on a rect, its image and the group above, to show that they do not
// disturb each other. The position and the size tween even share one rect.
TEST_F(UiControlsTest, TweenShortcutsDriveRectsGraphicsGroupsAndFills) {
    GameObject& canvas = MakeCanvas("Canvas");
    // Anchored to the upper left corner of the canvas, with an uneven x of 117 that is easy to
    // recognise afterwards.
    GameObject& object = MakeRect("Bar", canvas, {{0, 1}, {0, 1}, {0.5f, 0.5f}, {117, 500}, {100, 20}});
    Image& bar = object.AddComponent<Image>();
    bar.SetFillMethod(ImageFillMethod::Horizontal);
    CanvasGroup& group = canvas.AddComponent<CanvasGroup>();
    TweenAnchoredPositionY(Rect(object), -42.5f, 0.5f);
    TweenFillAmount(bar, 0.25f, 0.5f);
    // The same call serves a graphic and a group, and each keeps its own alpha: the image ends at
    // 0 and the group at 0.5.
    TweenAlpha(bar, 0.0f, 0.5f);
    TweenAlpha(group, 0.5f, 0.5f);
    TweenSizeDelta(Rect(object), {200, 40}, 0.5f);
    Frames(40);
    // The tween moves y from 500 to -42.5 and must leave x where it was.
    EXPECT_NEAR(Rect(object).AnchoredPosition().x, 117, kEps);
    EXPECT_NEAR(Rect(object).AnchoredPosition().y, -42.5f, kEps);
    EXPECT_NEAR(bar.FillAmount(), 0.25f, kEps);
    EXPECT_NEAR(bar.Alpha(), 0.0f, kEps);
    EXPECT_NEAR(group.Alpha(), 0.5f, kEps);
    EXPECT_NEAR(Rect(object).Size().x, 200, kEps);
}

// Every UI component authored from a prefab file, with enums by name and references by path.
TEST(UiPrefabTest, UiComponentsAreAuthoredInPrefabs) {
    TempFolder assets("ui-prefab");
    // A file stream does not create folders, so this has to come before the write.
    std::filesystem::create_directories(assets.GetPath() / "prefabs");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the Runtime reads it. References such as "Window/btnClose" are paths from the
    // prefab's root, even when written on the very object they name.
    std::ofstream(assets.GetPath() / "prefabs" / "pfb_Popup.json") << R"({
        "components": [
            {"type": "RectTransform"},
            {"type": "CanvasScaler", "referenceResolution": [720, 1280], "matchWidthOrHeight": 1},
            {"type": "Canvas", "sortingOrder": 7, "renderMode": "ScreenSpaceCamera"}
        ],
        "children": [{
            "name": "Window",
            "components": [
                {"type": "RectTransform", "sizeDelta": [500, 600], "anchoredPosition": [0, 50]},
                {"type": "Image", "color": "#2B3A67"},
                {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": true}
            ],
            "children": [
                {"name": "btnClose", "components": [
                    {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [80, 80],
                     "anchoredPosition": [-50, -50]},
                    {"type": "Image", "sprite": "btn_close", "preserveAspect": true},
                    {"type": "Button", "targetGraphic": "Window/btnClose", "pressedScale": 0.9,
                     "pressedColor": "#C0C0C0"}],
                 "children": [{"name": "Label", "components": [
                     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     {"type": "Text", "text": "X"}]}]},
                {"name": "Switch", "components": [
                    {"type": "RectTransform", "sizeDelta": [120, 60], "anchoredPosition": [0, -100]},
                    {"type": "Image"},
                    {"type": "Toggle", "isOn": true, "knob": "Window/Switch/Knob", "knobOffPosition": [-30, 0],
                     "knobOnPosition": [30, 0], "slideDuration": 0.3}],
                 "children": [{"name": "Knob", "components": [
                     {"type": "RectTransform", "sizeDelta": [50, 50]}, {"type": "Image"}]}]},
                {"name": "Timer", "components": [
                    {"type": "RectTransform"},
                    {"type": "Image", "fillMethod": "Radial360", "fillOrigin": "Top", "fillClockwise": false,
                     "fillAmount": 0.25}]},
                {"name": "Title", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                     "sizeDelta": [-40, 80]},
                    {"type": "Text", "text": "Settings", "font": "Bold", "fontSize": 48, "alignment": "UpperCenter",
                     "outlineColor": "#000000", "outlineWidth": 3, "bestFit": true, "minSize": 20, "maxSize": 48}]},
                {"name": "Grid", "components": [
                    {"type": "RectTransform", "sizeDelta": [300, 200]},
                    {"type": "GridLayoutGroup", "cellSize": [90, 90], "spacing": [10, 10], "startCorner": "UpperRight",
                     "constraint": "FixedColumnCount", "constraintCount": 3, "childAlignment": "MiddleCenter",
                     "padding": {"left": 5, "top": 5}}]},
                {"name": "Row", "components": [
                    {"type": "RectTransform"},
                    {"type": "HorizontalLayoutGroup", "spacing": 4, "controlChildWidth": true}]},
                {"name": "Column", "components": [{"type": "RectTransform"}, {"type": "VerticalLayoutGroup"}]},
                {"name": "Pager", "components": [
                    {"type": "RectTransform"}, {"type": "RectMask"}, {"type": "TouchArea"},
                    {"type": "ScrollPager", "content": "Window/Pager/Content", "pageWidth": 500, "snapDuration": 0.2}],
                 "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]},
                {"name": "Press", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "PressButton"}]}
            ]
        }]
    })";
    // This test is not built on UiFixture: it needs a Runtime whose assets folder is the temporary
    // one, and that is settled at construction.
    RuntimeOptions options;
    options.assetsDir = assets.GetPath();
    Runtime rt(options);
    CameraView view;
    // 1080 / 720 and 1920 / 1280 are both 1.5, so width and height agree on the scale from the
    // reference resolution.
    view.outputSize = {1080, 1920};
    rt.Input().SetView(view);
    // The prefab is asked for by its file name alone, without folder or extension. A null result
    // has to stop the test, since root is dereferenced from here on.
    GameObject* root = rt.GetResources().Instantiate("pfb_Popup");
    ASSERT_NE(root, nullptr);

    Canvas& canvas = *root->GetComponent<Canvas>();
    EXPECT_EQ(canvas.SortingOrder(), 7);
    EXPECT_EQ(canvas.RenderMode(), CanvasRenderMode::ScreenSpaceCamera);
    EXPECT_FLOAT_EQ(root->GetComponent<CanvasScaler>()->MatchWidthOrHeight(), 1.0f);
    GameObject& close = *root->FindChild("Window/btnClose");
    // Positions count from the canvas centre. The window is 500 x 600 and centred on (0, 50), so
    // its upper right corner is at (250, 350); the button is anchored there and moved by (-50,
    // -50), which gives (200, 300).
    EXPECT_NEAR(RectTransform::Of(close).CanvasPosition().x, 200, kEps);
    EXPECT_NEAR(RectTransform::Of(close).CanvasPosition().y, 300, kEps);
    // Rects with no anchored position authored sit at anchored (0, 0), whatever their parent's pivot.
    RectTransform& label = RectTransform::Of(*close.FindChild("Label"));
    // The label is stretched over the whole button with a size delta of 0, so it shares the
    // button's centre.
    EXPECT_NEAR(label.CanvasPosition().x, 200, kEps);
    EXPECT_NEAR(label.CanvasPosition().y, 300, kEps);
    // The title hangs by its top edge from the top of the window: 50 + 300 = 350.
    EXPECT_NEAR(RectTransform::Of(*root->FindChild("Window/Title")).CanvasCorners()[1].y, 350, kEps);
    // The JSON names an object, and the reference ends up as the graphic on it.
    EXPECT_EQ(close.GetComponent<Button>()->TargetGraphic(), close.GetComponent<Image>());
    EXPECT_FLOAT_EQ(close.GetComponent<Button>()->PressedScale(), 0.9f);
    EXPECT_TRUE(close.GetComponent<Image>()->PreserveAspect());
    EXPECT_NEAR(root->FindChild("Window")->GetComponent<CanvasGroup>()->Alpha(), 0.5f, kEps);

    Toggle& toggle = *root->FindChild("Window/Switch")->GetComponent<Toggle>();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(toggle.Knob(), root->FindChild("Window/Switch/Knob")->GetComponent<RectTransform>());
    // The knob has no position of its own in the JSON, so 30 comes from knobOnPosition. No frame
    // has run yet: a toggle authored as on shows that state at once instead of sliding there over
    // its 0.3 s.
    EXPECT_NEAR(toggle.Knob()->AnchoredPosition().x, 30, kEps) << "shown in its authored state";

    const Image& timer = *root->FindChild("Window/Timer")->GetComponent<Image>();
    EXPECT_EQ(timer.FillMethod(), ImageFillMethod::Radial360);
    EXPECT_EQ(timer.FillOrigin(), FillOrigin::Top);
    // The JSON turns this off explicitly, so the check covers a false that was read and not just
    // left out.
    EXPECT_FALSE(timer.FillClockwise());
    EXPECT_FLOAT_EQ(timer.FillAmount(), 0.25f);

    const Text& title = *root->FindChild("Window/Title")->GetComponent<Text>();
    EXPECT_EQ(title.GetText(), "Settings");
    EXPECT_EQ(title.Font(), FontFace::Bold);
    EXPECT_EQ(title.Alignment(), TextAnchor::UpperCenter);
    EXPECT_TRUE(title.BestFit());
    // Nothing in the JSON sets this, so it is the default of a Text: it does not take pointer
    // hits.
    EXPECT_FALSE(title.RaycastTarget());

    const GridLayoutGroup& grid = *root->FindChild("Window/Grid")->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid.StartCorner(), GridCorner::UpperRight);
    EXPECT_EQ(grid.Constraint(), GridConstraint::FixedColumnCount);
    EXPECT_EQ(grid.ChildAlignment(), TextAnchor::MiddleCenter);
    // The padding names just left and top; a partial object is accepted.
    EXPECT_FLOAT_EQ(grid.GetPadding().left, 5);

    ScrollPager& pager = *root->FindChild("Window/Pager")->GetComponent<ScrollPager>();
    // The path leads to an object, and the pager receives its RectTransform.
    EXPECT_EQ(pager.Content(), root->FindChild("Window/Pager/Content")->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(pager.PageWidth(), 500);

    int clicks = 0;
    close.GetComponent<Button>()->OnClick().AddListener([&clicks] { ++clicks; });
    // Screen coordinates are what the input queue takes, so the centre is converted from the
    // canvas first.
    const Vec2 centre = RectTransform::Of(close).ScreenCenter();
    // Press and release are queued together and handled in one frame, which must still add up to
    // one click. The label's text covers the same point, yet the click counts for the button.
    rt.Input().QueuePointerDown(0, centre);
    rt.Input().QueuePointerUp(0, centre);
    rt.Frame(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
