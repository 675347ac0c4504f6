/*
 * Feeds pointer events and keys into the input system and checks which component reacts. Events
 * are only queued at first; Frame() delivers them, so a test queues, runs a frame and then
 * compares counters that the listeners raise. Which object gets a pointer depends on canvas order,
 * draw order inside a canvas, masks and canvas groups, and the tests vary these one at a time.
 * Listeners hold references to counters local to the test, so those counters must outlive every
 * frame in which the listener can still fire.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PressButton.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchArea.h"
#include "engine/ui/UiEvent.h"
#include "ui_test_support.h"

namespace engine {
namespace {

using uitest::RectSpec;
using uitest::UiFixture;

// Anchors on the parent's opposite corners with no extra size, so a rect with this spec covers its
// parent whatever the screen size.
const RectSpec kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

// Position is the offset of the box's centre from its parent's centre, in canvas units. Box({-150,
// 0}) with the default size covers x -250..-50 and y -50..50.
RectSpec Box(Vec2 position, Vec2 size = {200, 100}) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

// Counts back requests and answers with a settable result: true ends the request here, false lets
// the next handler have it.
class BackCatcher : public Component, public IBackHandler {
public:
    bool OnBack() override {
        ++count;
        return consume;
    }
    int count = 0;
    bool consume = true;
};

// Takes the three drag events but no press or click, so it shows where a drag goes without
// competing for taps. It keeps the position of the latest drag event to compare with the end of
// the path.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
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

class UiInputTest : public ::testing::Test, public UiFixture {
protected:
    // With raycast false the image is still there and drawn, but pointers go through it to
    // whatever lies below.
    Image& MakeImage(const std::string& name, GameObject& parent, const RectSpec& spec, bool raycast = true) {
        GameObject& object = MakeRect(name, parent, spec);
        Image& image = object.AddComponent<Image>();
        image.SetRaycastTarget(raycast);
        return image;
    }
    // The Image supplies the surface that pointers hit and the Button on the same object supplies
    // the reaction. The counter is captured by reference, so it has to live as long as the button
    // can be clicked.
    Button& MakeButton(const std::string& name, GameObject& parent, const RectSpec& spec, int& clicks) {
        Image& image = MakeImage(name, parent, spec);
        Button& button = image.GetGameObject().AddComponent<Button>();
        button.OnClick().AddListener([&clicks] { ++clicks; });
        return button;
    }
    // Covers the whole canvas without any Image: the TouchArea itself receives pointers. Created
    // first in a canvas, it lies below everything added later and catches what falls through.
    TouchArea& MakePlayArea(GameObject& canvas, int& downs) {
        GameObject& object = MakeRect("PlayArea", canvas, kFull);
        TouchArea& area = object.AddComponent<TouchArea>();
        area.OnDown().AddListener([&downs] { ++downs; });
        return area;
    }
    // Down and up are queued together and delivered in a single frame, so even the shortest tap
    // has to count as a click. The point is in screen pixels; Screen() converts canvas positions
    // for callers.
    void TapScreen(Vec2 screen) {
        input.QueuePointerDown(0, screen);
        input.QueuePointerUp(0, screen);
        Frame();
    }
    Vec2 Centre() { return input.ScreenSize() * 0.5f; }
};

// A button and a full-screen overlay lie on two canvases, and each case changes what decides
// between them. The overlay has no click listener, so when it is on top the tap is simply
// swallowed and the button must count 0.
TEST_F(UiInputTest, TheTopmostReceiverAcrossCanvasesGetsTheTap) {
    struct Case {
        const char* name;
        int buttonOrder;
        int overlayOrder;
        bool overlayShown;
        bool overlayRaycasts;
        bool buttonWins;
    };
    const Case cases[] = {
        {"overlay drawn above", 0, 10, true, true, false},
        {"overlay drawn below", 10, 0, true, true, true},
        {"equal orders: the later canvas is on top", 5, 5, true, true, false},
        {"overlay canvas off", 0, 10, false, true, true},
        {"overlay is no raycast target", 0, 10, true, false, true},
    };
    for (const Case& c : cases) {
        int clicks = 0;
        GameObject& lower = MakeCanvas("Lower", c.buttonOrder);
        MakeButton("Button", lower, Box({0, 0}), clicks);
        GameObject& upper = MakeCanvas("Upper", c.overlayOrder);
        Image& overlay = MakeImage("Overlay", upper, kFull, c.overlayRaycasts);
        upper.GetComponent<Canvas>()->SetEnabled(c.overlayShown);

        // Asked before any frame has run for this case, so the raycast has to work on objects that
        // were only just created.
        GameObject* hit = input.Raycast(Centre());
        ASSERT_NE(hit, nullptr) << c.name;
        EXPECT_EQ(hit->Name(), c.buttonWins ? "Button" : "Overlay") << c.name;
        TapScreen(Centre());
        EXPECT_EQ(clicks, c.buttonWins ? 1 : 0) << c.name;
        (void)overlay;
        // Both canvases are removed at once, as a leftover overlay would catch the taps of the
        // next case.
        scene.DestroyImmediate(lower);
        scene.DestroyImmediate(upper);
    }
}

// Back covers x -200..200, Front x 0..200 and Child x 75..125 around Front's centre. Each tap
// picks a point where another one of them is on top, and each counter ending at exactly 1 shows
// that a click is not also given to the graphics below or to the parent.
TEST_F(UiInputTest, WithinACanvasTheLastDrawnGraphicIsOnTop) {
    GameObject& canvas = MakeCanvas("Canvas");
    int backClicks = 0;
    int frontClicks = 0;
    int childClicks = 0;
    MakeButton("Back", canvas, Box({0, 0}, {400, 400}), backClicks);
    Button& front = MakeButton("Front", canvas, Box({100, 0}, {200, 200}), frontClicks);
    MakeButton("Child", front.GetGameObject(), Box({0, 0}, {50, 50}), childClicks);

    TapScreen(Screen(canvas, {-150, 0}));  // only the back button is there
    TapScreen(Screen(canvas, {50, 50}));   // front covers back
    TapScreen(Screen(canvas, {100, 0}));   // the child is drawn over its parent
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(childClicks, 1);
}

// The hit test must use the shape as seen on screen: turned with its transform and cut by its
// masks.
TEST_F(UiInputTest, HitTestingFollowsRotationAndMasks) {
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button& bar = MakeButton("Bar", canvas, Box({0, 0}, {400, 40}), clicks);
    bar.GetTransform().SetLocalRotation(90);  // now 40 wide and 400 tall
    // After the turn the bar covers x -20..20 and y -200..200. The point (0, 150) is on it only
    // when turned, and (150, 0) only when not.
    EXPECT_EQ(input.Raycast(Screen(canvas, {0, 150})), &bar.GetGameObject());
    EXPECT_EQ(input.Raycast(Screen(canvas, {150, 0})), nullptr);

    // The viewport covers x -250..-150 and the tile, shifted by 50, covers x -200..-100. A tap at
    // x -175 is inside both, while one at x -120 is on the tile but outside the viewport. The bar
    // ends at y -200, so it is clear of both taps.
    GameObject& viewport = MakeRect("Viewport", canvas, Box({-200, -300}, {100, 100}));
    viewport.AddComponent<RectMask>();
    int tileClicks = 0;
    MakeButton("Tile", viewport, Box({50, 0}, {100, 100}), tileClicks);
    // The tile's left half shows through the viewport; its right half is masked away.
    TapScreen(Screen(canvas, {-175, -300}));
    TapScreen(Screen(canvas, {-120, -300}));
    EXPECT_EQ(tileClicks, 1);
}

// Tells two switches of a group apart. Without raycast blocking the pointer passes on to the play
// area below; without interaction the button still catches it but does not react, so neither
// counter moves.
TEST_F(UiInputTest, CanvasGroupsBlockInputOrInteraction) {
    struct Case {
        const char* name;
        bool blocksRaycasts;
        bool interactable;
        bool ignoredByChildGroup;
        int buttonClicks;
        int playAreaDowns;
    };
    const Case cases[] = {
        {"open group", true, true, false, 1, 0},
        {"blocks no raycasts: taps fall through", false, true, false, 0, 1},
        {"not interactable: the button swallows the tap", true, false, false, 0, 0},
        {"a child group ignoring its parents", false, false, true, 1, 0},
    };
    for (const Case& c : cases) {
        GameObject& canvas = MakeCanvas("Canvas");
        int downs = 0;
        MakePlayArea(canvas, downs);
        GameObject& popup = MakeRect("Popup", canvas, kFull);
        CanvasGroup& group = popup.AddComponent<CanvasGroup>();
        group.SetBlocksRaycasts(c.blocksRaycasts);
        group.SetInteractable(c.interactable);
        int clicks = 0;
        Button& button = MakeButton("Button", popup, Box({0, 0}), clicks);
        // This case closes both switches on the parent group, so the click can only come through
        // because the button's own group ignores it.
        if (c.ignoredByChildGroup)
            button.GetGameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
        TapScreen(Centre());
        EXPECT_EQ(clicks, c.buttonClicks) << c.name;
        EXPECT_EQ(downs, c.playAreaDowns) << c.name;
        scene.DestroyImmediate(canvas);
    }
}

// The second half uses the same button, so a tap that was ignored must not leave it stuck, nor be
// delivered late once it is switched on again: the total has to be 1 and not 2.
TEST_F(UiInputTest, ANonInteractableButtonIgnoresClicks) {
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button& button = MakeButton("Button", canvas, Box({0, 0}), clicks);
    button.SetInteractable(false);
    TapScreen(Centre());
    EXPECT_EQ(clicks, 0);
    button.SetInteractable(true);
    TapScreen(Centre());
    EXPECT_EQ(clicks, 1);
}

// Runs each gesture as separate frames for down, move and up, so that the press is held over
// several frames as with a real finger.
TEST_F(UiInputTest, AClickNeedsDownAndUpOnTheSameButtonWithoutADrag) {
    GameObject& canvas = MakeCanvas("Canvas");
    int leftClicks = 0;
    int rightClicks = 0;
    MakeButton("Left", canvas, Box({-150, 0}), leftClicks);
    MakeButton("Right", canvas, Box({150, 0}), rightClicks);
    // Taken from the input system instead of a fixed number, so the cases stay just inside and
    // well outside the limit if the slop changes with the screen.
    const float slop = input.DragSlopPixels();
    struct Case {
        const char* name;
        Vec2 down;
        Vec2 move;  // screen pixels from the down point; (0, 0) for none
        Vec2 up;
        int left;
        int right;
    };
    const Vec2 left = Screen(canvas, {-150, 0});
    const Vec2 right = Screen(canvas, {150, 0});
    // The slide that comes back is released on the button it began on and still gives no click:
    // passing the slop once ends the press for good. The last case starts in the gap between the
    // buttons, x -50..50.
    const Case cases[] = {
        {"down and up on it", left, {0, 0}, left, 1, 0},
        {"a wobble within the slop", left, {slop * 0.5f, 0}, left + Vec2{slop * 0.5f, 0}, 1, 0},
        {"down on one, up on the other", left, {0, 0}, right, 0, 0},
        {"slid beyond the slop and back", left, {slop * 2, 0}, left, 0, 0},
        {"down on nothing, up on it", Centre(), {0, 0}, right, 0, 0},
    };
    for (const Case& c : cases) {
        // The cases share one canvas, so the counters start again from 0 for each.
        leftClicks = rightClicks = 0;
        // Uses pointer 3 rather than 0, so clicks must not depend on the first finger. All events
        // of one gesture need the same id to belong together.
        input.QueuePointerDown(3, c.down);
        Frame();
        // A zero move queues no event at all, so those cases cover a release without any movement
        // before it.
        if (c.move != Vec2{}) {
            input.QueuePointerMove(3, c.down + c.move);
            Frame();
        }
        input.QueuePointerUp(3, c.up);
        Frame();
        EXPECT_EQ(leftClicks, c.left) << c.name;
        EXPECT_EQ(rightClicks, c.right) << c.name;
    }
}

// Unlike Button, this one reacts before the release. The count is checked again after the up
// event, since the same press must not fire a second time.
TEST_F(UiInputTest, APressButtonFiresWhenThePointerGoesDown) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& object = MakeRect("Press", canvas, Box({0, 0}));
    object.AddComponent<Image>();
    PressButton& press = object.AddComponent<PressButton>();
    int fired = 0;
    press.OnPress().AddListener([&fired] { ++fired; });
    input.QueuePointerDown(0, Centre());
    Frame();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(press.IsPressed());
    input.QueuePointerUp(0, Centre());
    Frame();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(press.IsPressed());
}

// Covers keys that stand in for a touch, keys that ask to go back, and keys bound to callbacks.
TEST_F(UiInputTest, KeysTapThePlayAreaAndSendBack) {
    GameObject& hud = MakeCanvas("Hud", 0);
    int downs = 0;
    MakePlayArea(hud, downs);
    // Two different keys in one frame must give two downs, not be merged into one.
    input.QueueKey(UiKey::Space);
    input.QueueKey(UiKey::Enter);
    Frame();
    EXPECT_EQ(downs, 2);

    // The handlers sit on canvases of order 0, 20 and 30. The one at 30 is switched off, so the
    // request starts at the popup. There the handler is on a child of the canvas, so the search
    // must look below the canvas object too.
    BackCatcher& hudBack = hud.AddComponent<BackCatcher>();
    GameObject& popup = MakeCanvas("Popup", 20);
    BackCatcher& popupBack = MakeRect("Window", popup, kFull).AddComponent<BackCatcher>();
    GameObject& hidden = MakeCanvas("Hidden", 30);
    BackCatcher& hiddenBack = hidden.AddComponent<BackCatcher>();
    hidden.GetComponent<Canvas>()->SetEnabled(false);

    input.QueueKey(UiKey::Escape);
    Frame();
    EXPECT_EQ(popupBack.count, 1);
    EXPECT_EQ(hudBack.count, 0);
    EXPECT_EQ(hiddenBack.count, 0);
    // A handler that does not consume it passes it on to the canvas below.
    popupBack.consume = false;
    input.QueueKey(UiKey::Escape);
    Frame();
    // The popup is still asked first and counts to 2, and only then does the request reach the
    // hud, whose count goes from 0 to 1.
    EXPECT_EQ(popupBack.count, 2);
    EXPECT_EQ(hudBack.count, 1);

    int fullscreen = 0;
    int screenshots = 0;
    input.SetFullscreenToggle([&] { ++fullscreen; });
    input.SetScreenshotRequest([&] { ++screenshots; });
    input.QueueKey(UiKey::F11);
    input.QueueKey(UiKey::F12);
    Frame();
    EXPECT_EQ(fullscreen, 1);
    EXPECT_EQ(screenshots, 1);
}

// The screen is 1.5 times the canvas in both directions, and the vertical axis is turned over on
// the way. Canvas (360, 900) becomes x 360 * 1.5 = 540 and y 2400 - 900 * 1.5 = 1050.
TEST_F(UiInputTest, CanvasPointsAreReferenceCanvasUnitsFromTheLowerLeft) {
    SetScreen(1080, 2400);  // the canvas is 720 x 1600
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    // Anchor and pivot in the lower left corner make the position the button's own corner: it
    // covers x 300..400 and y 850..950. The tap at y 900 hits it and the one at y 1000 passes
    // above.
    MakeButton("Corner", canvas, {{0, 0}, {0, 0}, {0, 0}, {300, 850}, {100, 100}}, clicks);
    EXPECT_NEAR(input.CanvasPointToScreen({360, 900}).x, 540.0f, 1e-3f);
    EXPECT_NEAR(input.CanvasPointToScreen({360, 900}).y, 2400.0f - 1350.0f, 1e-3f);
    TapScreen(input.CanvasPointToScreen({360, 900}));
    EXPECT_EQ(clicks, 1);
    TapScreen(input.CanvasPointToScreen({360, 1000}));
    EXPECT_EQ(clicks, 1);
}

// A feed runs once per frame and may queue events itself. It must be called before the queue is
// handed out, otherwise the click would come one frame late.
TEST_F(UiInputTest, AFeedQueuesInputThatIsDeliveredInTheSameFrame) {
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("Button", canvas, Box({0, 0}), clicks);
    int fed = 0;
    input.SetFeed([&](InputSystem& in) {
        // Counts every call but queues a tap in the second only, so the first frame shows that the
        // feed alone clicks nothing.
        if (++fed != 2) return;
        in.QueuePointerDown(0, Centre());
        in.QueuePointerUp(0, Centre());
    });
    Frame();
    EXPECT_EQ(clicks, 0);
    Frame();
    EXPECT_EQ(clicks, 1) << "queued by the feed at the start of the frame, delivered in it";
    // An empty function takes the feed away. The count staying at 2 after another frame shows that
    // it is no longer called.
    input.SetFeed({});
    Frame();
    EXPECT_EQ(fed, 2);
}

// The press begins on a tile inside a list, and only the list handles drags. So the drag has to be
// passed up from the tile to its parent, and the tile must let go of its press without a click.
TEST_F(UiInputTest, ADragGoesToTheDragHandlerAndReleasesThePressedButton) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& list = MakeRect("List", canvas, kFull);
    DragRecorder& recorder = list.AddComponent<DragRecorder>();
    int clicks = 0;
    Button& tile = MakeButton("Tile", list, Box({0, 0}), clicks);

    // 300 canvas units to the left at 1.5 px per unit, one move a frame.
    const Vec2 from = Centre();
    const Vec2 to = from - Vec2{450.0f, 0.0f};
    input.QueuePointerDown(1, from);
    Frame();
    EXPECT_TRUE(tile.IsPressed());
    // Twelve steps of 450 / 12 = 37.5 pixels. The last one has i / 12 = 1 and lands on the end
    // point, which is why the recorded position can be compared with it.
    for (int i = 1; i <= 12; ++i) {
        input.QueuePointerMove(1, Lerp(from, to, static_cast<float>(i) / 12.0f));
        Frame();
    }
    input.QueuePointerUp(1, to);
    Frame();
    EXPECT_EQ(recorder.begins, 1);
    // Only a lower bound, because the moves made before the slop is passed need not arrive as
    // drags.
    EXPECT_GT(recorder.drags, 5);
    EXPECT_EQ(recorder.ends, 1);
    EXPECT_FALSE(tile.IsPressed());
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(recorder.last.x, to.x, 1e-3f);
}

// A canvas inside another takes part in the global order with its own number, yet is shown only
// while its parent canvas is.
TEST_F(UiInputTest, ANestedCanvasSortsOnItsOwnAndHidesWithItsParent) {
    GameObject& panel = MakeCanvas("Panel", 0);
    GameObject& nested = MakeRect("Popup", panel, Box({0, 0}, {300, 300}));
    nested.AddComponent<Canvas>().SetSortingOrder(20);
    int clicks = 0;
    MakeButton("Button", nested, Box({0, 0}), clicks);
    GameObject& middle = MakeCanvas("Middle", 10);
    MakeImage("Cover", middle, kFull);

    TapScreen(Centre());
    EXPECT_EQ(clicks, 1) << "order 20 inside an order-0 canvas is above order 10";
    // Canvas point (140, 140) is inside the 300 x 300 nested canvas but outside its button, which
    // ends at x 100 and y 50. A canvas without a graphic at a point does not stop the pointer
    // there.
    EXPECT_EQ(input.Raycast(Screen(panel, {140, 140}))->Name(), "Cover")
        << "the nested canvas itself is empty there";
    panel.GetComponent<Canvas>()->SetEnabled(false);
    TapScreen(Centre());
    EXPECT_EQ(clicks, 1) << "hidden with its parent canvas";
    EXPECT_EQ(input.Raycast(Centre())->Name(), "Cover");
}

// What input knows of canvases and groups is kept between frames: every kind of change made after a
// first tap must still reach the next one.
TEST_F(UiInputTest, ChangesBetweenTapsDecideTheNextTap) {
    struct Case {
        const char* name;
        // A plain function pointer accepts only lambdas without captures, so each change gets the
        // fixture and both canvases as arguments.
        void (*change)(UiFixture& ui, GameObject& lower, GameObject& upper);
        bool buttonWins;
    };
    const Case cases[] = {
        {"nothing changed", [](UiFixture&, GameObject&, GameObject&) {}, false},
        {"the lower canvas moved after the upper",
         [](UiFixture&, GameObject& lower, GameObject&) { lower.SetSiblingIndex(1); }, true},
        {"the upper canvas switched off",
         [](UiFixture&, GameObject&, GameObject& upper) { upper.GetComponent<Canvas>()->SetEnabled(false); }, true},
        {"the upper canvas deactivated", [](UiFixture&, GameObject&, GameObject& upper) { upper.SetActive(false); },
         true},
        {"the upper canvas destroyed", [](UiFixture& ui, GameObject&, GameObject& upper) { ui.scene.Destroy(upper); },
         true},
        {"the lower canvas sorted higher",
         [](UiFixture&, GameObject& lower, GameObject&) { lower.GetComponent<Canvas>()->SetSortingOrder(1); }, true},
        {"the upper canvas put under a switched-off canvas",
         [](UiFixture& ui, GameObject&, GameObject& upper) {
             // The holder is a new root object, outside both canvases of the case. The upper
             // canvas stays enabled itself and must vanish only because of its new parent.
             GameObject& holder = ui.scene.CreateObject("Holder");
             holder.AddComponent<Canvas>().SetEnabled(false);
             upper.SetParent(&holder);
         },
         true},
        {"the button's group made not interactable",
         [](UiFixture&, GameObject& lower, GameObject& upper) {
             // The overlay is taken away first, so a missing click can be put down to the group
             // and not to the overlay. The search then finds the group on Open, the first child,
             // as Closed is inactive.
             upper.SetActive(false);
             lower.GetComponentInChildren<CanvasGroup>()->SetInteractable(false);
         },
         false},
        {"the button moved under a group that is not interactable",
         [](UiFixture& ui, GameObject& lower, GameObject& upper) {
             upper.SetActive(false);
             // Looks the object up by path while it is still inactive, and it must be found, as
             // the result is dereferenced unchecked. Closed fills the canvas just as Open does, so
             // the button stays at the centre after the move.
             GameObject& closed = *ui.scene.FindByPath("Lower/Closed");
             closed.SetActive(true);
             lower.GetComponentInChildren<Button>()->GetGameObject().SetParent(&closed, false);
         },
         false},
        {"the group that was not interactable switched off",
         [](UiFixture& ui, GameObject& lower, GameObject& upper) {
             upper.SetActive(false);
             GameObject& closed = *ui.scene.FindByPath("Lower/Closed");
             closed.SetActive(true);
             lower.GetComponentInChildren<Button>()->GetGameObject().SetParent(&closed, false);
             // This extra frame matters: the closed state must be taken in first, so that
             // switching the group off has to undo it.
             ui.Frame();  // the button sees itself not interactable
             closed.GetComponent<CanvasGroup>()->SetEnabled(false);
         },
         true},
    };
    for (const Case& c : cases) {
        // Open holds the button, Closed waits inactive for the cases that need it, and the overlay
        // on the later canvas of equal order covers both.
        GameObject& lower = MakeCanvas("Lower", 0);
        GameObject& open = MakeRect("Open", lower, kFull);
        open.AddComponent<CanvasGroup>();
        int clicks = 0;
        MakeButton("Button", open, Box({0, 0}), clicks);
        GameObject& closed = MakeRect("Closed", lower, kFull);
        closed.AddComponent<CanvasGroup>().SetInteractable(false);
        closed.SetActive(false);
        GameObject& upper = MakeCanvas("Upper", 0);
        MakeImage("Overlay", upper, kFull);
        // This tap goes to the overlay. It makes the input system work out the present layout, so
        // the change that follows meets state already kept and not a fresh start.
        TapScreen(Centre());
        ASSERT_EQ(clicks, 0) << c.name;

        c.change(*this, lower, upper);
        // The change gets one whole frame of its own before the tap is queued.
        Frame();
        TapScreen(Centre());
        EXPECT_EQ(clicks, c.buttonWins ? 1 : 0) << c.name;
        // Goes through a copy of the list, as destroying a root changes the scene's own list
        // during the loop. All roots are cleared and not just the two canvases, because one case
        // adds a holder and another has already destroyed the upper canvas.
        for (GameObject* root : std::vector<GameObject*>(scene.Roots())) scene.DestroyImmediate(*root);
    }
}

// Fixes what happens when the list changes during a call: a listener removed before its turn does
// not run, and one added meanwhile waits for the next Invoke().
TEST(UiEventTest, AListenerMayReplaceTheListenersWhileTheEventRuns) {
    UiEvent<> event;
    std::vector<int> calls;
    event.AddListener([&] {
        calls.push_back(1);
        // This removes the very listener that is running, which then goes on to use its captures.
        // The event therefore has to keep a listener alive until its call returns.
        event.RemoveAllListeners();
        event.AddListener([&] { calls.push_back(3); });
    });
    event.AddListener([&] { calls.push_back(2); });
    event.Invoke();
    // Only 1 is recorded: the listener for 2 was removed before its turn, and the one for 3 was
    // added too late for this round.
    EXPECT_EQ(calls, (std::vector<int>{1}));
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(event.ListenerCount(), 1u);
}

}  // namespace
}  // namespace engine
