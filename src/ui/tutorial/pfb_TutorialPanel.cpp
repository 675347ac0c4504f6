/*
 * Puts one highlight over a target object, dims the screen around it and keeps both in step with
 * the target while it moves. The SetFocus, SetCircle and SetRectangle calls switch the overlay on
 * through ShowHighlight; Follow then stores target and placement in m_Target and m_Follow, and
 * PlaceHighlight applies them at once. ShowHighlight has to run first, because the shade is cut
 * around whichever highlight is active. Update repeats the placement and gives the step up once
 * the target can no longer be pressed. The same panel also serves as a plain input mask through
 * BlockInput, with the layout hidden.
 */
#include "ui/tutorial/pfb_TutorialPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr std::string_view kHandClickPrefab = "TutorialHandClick";

// Lets callers pass scene references that may be null; a missing object is skipped.
void SetActive(engine::GameObject* object, const bool active) {
    if (object) object->SetActive(active);
}

// The fingertip of the tapping hand, in the highlight's own fractions: lower right, the hand below;
// over a target low on the screen the hand turns over and reaches down from above.
constexpr engine::Vec2 kHandAnchor{0.78f, 0.3f};
// Share of the layout's height, measured from its bottom. In a layout 1000 high, a highlight
// centred at 250 gets the turned hand and one at 350 does not.
constexpr float kHandTurnsBelow = 0.3f;
// The clear hole stays this far (canvas units) inside the highlight, so its rounded frame covers the
// hole's corners.
constexpr float kHoleInset = 10.0f;

struct WorldBox {
    engine::Vec2 min;
    engine::Vec2 max;
    engine::Vec2 Size() const { return max - min; }
    engine::Vec2 Center() const { return (min + max) * 0.5f; }
};

// Widens from the first corner over all of them, so min stays at or below max on both axes even
// when the object is rotated or mirrored.
WorldBox BoxOf(engine::GameObject& object) {
    const auto corners = engine::RectTransform::Of(object).WorldCorners();
    WorldBox box{{corners[0].x, corners[0].y}, {corners[0].x, corners[0].y}};
    for (const engine::Vec3& c : corners) {
        box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
        box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
    }
    return box;
}

// The target's size as it shows (its parents' scales included, whatever its canvas), in the units of
// `space`, the highlight's parent.
engine::Vec2 ShownSize(engine::GameObject& target, engine::GameObject& space) {
    const engine::Vec2 local = engine::RectTransform::Of(space).Size();
    const engine::Vec2 world = BoxOf(space).Size();
    // A space without extent would divide by zero below, so the target's own unscaled size is
    // used.
    if (world.x <= 0.0f || world.y <= 0.0f) return engine::RectTransform::Of(target).Size();
    const engine::Vec2 shown = BoxOf(target).Size();
    // The space's own size over its world size converts the units: a space 1000 wide that covers
    // 10 world units turns a target 2 wide into 200.
    return {shown.x * local.x / world.x, shown.y * local.y / world.y};
}

void SetSize(engine::GameObject* highlight, const engine::Vec2 size) {
    if (highlight) engine::RectTransform::Of(*highlight).SetSizeDelta(size);
}

// Onto the centre of what the target shows (its pivot may sit elsewhere).
void MoveOnto(engine::GameObject* highlight, engine::GameObject& target) {
    if (!highlight) return;
    const engine::Vec2 centre = BoxOf(target).Center();
    highlight->GetTransform().SetPosition({centre.x, centre.y, target.GetTransform().Position().z});
}

// Works on top of the position MoveOnto has just set. Run by itself every frame it would push the
// highlight further by x and y each time; z is set, not added.
void AddOffset(engine::GameObject* highlight, const engine::Vec3 offset) {
    if (!highlight) return;
    auto& rect = engine::RectTransform::Of(*highlight);
    const engine::Vec2 anchored = rect.AnchoredPosition();
    rect.SetAnchoredPosition3D({anchored.x + offset.x, anchored.y + offset.y, offset.z});
}

float Clamp01(const float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// The mask goes off on both show and hide, so a caller who wants it must turn it on afterwards.
// Hiding also forgets the target.
void pfb_TutorialPanel::ActiveNormalPopup(const bool active) {
    UIBehavior::ActiveNormalPopup(active);
    SetActive(BlockMask, false);
    SetActive(layout, active);
    if (!active) m_Target = nullptr;
}

void pfb_TutorialPanel::ShowHighlight(engine::GameObject* shown, const bool withPanel) {
    GetGameObject().SetActive(true);
    // Moving from one highlight to the next finds the panel already shown and does not repeat the
    // show.
    if (!IsShown()) UIBehavior::ActiveNormalPopup(true);
    SetActive(panel, withPanel);
    SetActive(layout, true);
    SetActive(BlockMask, false);
    for (engine::GameObject* highlight : {circleFocus, circleFocus2, rectangleFocus})
        SetActive(highlight, highlight == shown);
    SetActive(Panel_Text, false);
}

void pfb_TutorialPanel::Follow(engine::GameObject& target, engine::GameObject* highlight, const Sizing sizing,
                               const float scale, const engine::Vec3 offset) {
    // Target and placement are replaced together and applied at once, without waiting for the next
    // Update.
    m_Target = &target;
    m_Follow = {highlight, sizing, scale, offset};
    PlaceHighlight();
}

// Run again every frame: the target may still be moving or scaling in (a popup's pop, a panel's slide).
void pfb_TutorialPanel::PlaceHighlight() {
    engine::GameObject* target = m_Target.Get();
    engine::GameObject* highlight = m_Follow.highlight;
    if (!target || !highlight || !layout) return;
    // The order matters: the offset builds on the centre, and the hand and the shade both read the
    // highlight's box, so they come after its position and size are final.
    MoveOnto(highlight, *target);
    AddOffset(highlight, m_Follow.offset);
    const engine::Vec2 size = ShownSize(*target, *layout) * m_Follow.scale;
    // Keep leaves the size alone. A target shown 120 by 80 at scale 1.5 gives 180 by 120 with
    // Target, and 180 by 180 with Square, which takes the width for both sides.
    if (m_Follow.sizing == Sizing::Target) SetSize(highlight, size);
    if (m_Follow.sizing == Sizing::Square) SetSize(highlight, {size.x, size.x});
    if (handClick && highlight == rectangleFocus) {
        const bool low =
            (BoxOf(*highlight).Center().y - BoxOf(*layout).min.y) < BoxOf(*layout).Size().y * kHandTurnsBelow;
        // Turning the hand mirrors its anchor vertically: y 0.3 becomes 0.7 while x stays at 0.78.
        const engine::Vec2 tip = low ? engine::Vec2{kHandAnchor.x, 1.0f - kHandAnchor.y} : kHandAnchor;
        auto& hand = engine::RectTransform::Of(*handClick);
        hand.SetAnchors(tip, tip);
        hand.SetAnchoredPosition({0.0f, 0.0f});
        handClick->GetTransform().SetLocalRotation(low ? 180.0f : 0.0f);
    }
    CutShade();
}

// The dimming leaves the shown highlight clear: four pieces of `panel` around it (none without one).
void pfb_TutorialPanel::CutShade() {
    if (!panel || !panel->ActiveSelf()) return;
    engine::GameObject* shown = nullptr;
    for (engine::GameObject* highlight : {circleFocus, circleFocus2, rectangleFocus})
        if (highlight && highlight->ActiveSelf()) shown = highlight;
    // Without a highlight both corners stay in the middle: Top and Bottom then cover half the
    // panel each, Left and Right have no height, and the dimming is unbroken.
    engine::Vec2 lo{0.5f, 0.5f};
    engine::Vec2 hi{0.5f, 0.5f};
    const WorldBox whole = BoxOf(*panel);
    if (shown && whole.Size().x > 0.0f && whole.Size().y > 0.0f) {
        const engine::Vec2 units = engine::RectTransform::Of(*panel).Size();
        const WorldBox frame = BoxOf(*shown);
        // Converts the inset to world units on each axis: a panel 1000 units wide that covers 20
        // world units turns 10 into 0.2.
        const engine::Vec2 inset =
            units.x > 0.0f && units.y > 0.0f
                ? engine::Vec2{kHoleInset * whole.Size().x / units.x, kHoleInset * whole.Size().y / units.y}
                : engine::Vec2{0.0f, 0.0f};
        const WorldBox hole{frame.min + inset, frame.max - inset};
        // Corners become fractions of the panel, clamped so that a highlight reaching past its
        // edge does not push the pieces outside.
        lo = {Clamp01((hole.min.x - whole.min.x) / whole.Size().x),
              Clamp01((hole.min.y - whole.min.y) / whole.Size().y)};
        hi = {Clamp01((hole.max.x - whole.min.x) / whole.Size().x),
              Clamp01((hole.max.y - whole.min.y) / whole.Size().y)};
    }
    // On whole pixels: pieces that meet between pixels leave a bright seam.
    const engine::ScreenRect pixels = engine::RectTransform::Of(*panel).ScreenBounds();
    // Rounds a fraction to a pixel edge: 0.3337 of 1000 pixels becomes 0.334. A size of zero
    // leaves it as it is.
    const auto snap = [](const float v, const float n) { return n > 0.0f ? std::round(v * n) / n : v; };
    lo = {snap(lo.x, pixels.w), snap(lo.y, pixels.h)};
    hi = {snap(hi.x, pixels.w), snap(hi.y, pixels.h)};
    const auto place = [this](const std::string_view name, const engine::Vec2 min, const engine::Vec2 max) {
        if (engine::GameObject* piece = panel->FindChild(name))
            engine::RectTransform::Of(*piece).Place(min, max, {0.0f, 0.0f}, {0.0f, 0.0f});
    };
    // Top and Bottom take the full width, Left and Right only the band between lo.y and hi.y, so
    // the pieces do not overlap and darken a strip twice.
    place("Top", {0.0f, hi.y}, {1.0f, 1.0f});
    place("Bottom", {0.0f, 0.0f}, {1.0f, lo.y});
    place("Left", {0.0f, lo.y}, {lo.x, hi.y});
    place("Right", {hi.x, lo.y}, {1.0f, hi.y});
}

void pfb_TutorialPanel::SetRectangleFocus(engine::GameObject& target, const float scale, const bool withPanel,
                                          const engine::Vec3 offset) {
    ShowHighlight(rectangleFocus, withPanel);
    Follow(target, rectangleFocus, Sizing::Target, scale, offset);
}

void pfb_TutorialPanel::FocusCircle(engine::GameObject& target, const Sizing sizing, const float scale,
                                    const bool withPanel, const engine::Vec3 offset) {
    ShowHighlight(circleFocus, withPanel);
    // Switched on each time, since an earlier call may have hidden the hand.
    SetActive(handClick, true);
    Follow(target, circleFocus, sizing, scale, offset);
}

void pfb_TutorialPanel::SetFocusPosition(engine::GameObject& target, const float scale, const bool withPanel,
                                         const engine::Vec3 offset) {
    FocusCircle(target, Sizing::Target, scale, withPanel, offset);
}

void pfb_TutorialPanel::SetFocusPosition_02(engine::GameObject& target, const bool /*isCircle*/,
                                            const float scale, const bool withPanel,
                                            const engine::Vec3 offset) {
    FocusCircle(target, Sizing::Square, scale, withPanel, offset);
}

void pfb_TutorialPanel::SetFocusPositionWithOutHandClick(engine::GameObject& target, const float scale,
                                                         const bool withPanel) {
    SetFocusPosition(target, scale, withPanel, {});
    // Has to come after the shared path, which turns the hand on.
    SetActive(handClick, false);
}

void pfb_TutorialPanel::SetFocusPositionWithArrow(engine::GameObject& target) {
    ShowHighlight(circleFocus, true);
    SetActive(handClick, false);
    Follow(target, circleFocus, Sizing::Target, 1.0f, {});
}

void pfb_TutorialPanel::SetFocusPositionGray(engine::GameObject& target) {
    ShowHighlight(circleFocus2, true);
    // Only the position follows the target; the circle keeps the size it already has.
    Follow(target, circleFocus2, Sizing::Keep, 1.0f, {});
}

void pfb_TutorialPanel::SetFocusPositionGrayScaleSize(engine::GameObject& target, const float scale) {
    ShowHighlight(circleFocus2, true);
    Follow(target, circleFocus2, Sizing::Target, scale, {});
    // Rects resolve when read: reading it lays the highlight out at once.
    if (circleFocus2) (void)engine::RectTransform::Of(*circleFocus2).Rect();
}

void pfb_TutorialPanel::SetCirlceGray(const engine::Vec3 position) {
    ShowHighlight(circleFocus2, true);
    // An empty placement makes PlaceHighlight return early, so the circle stays at the given
    // position and is not pulled onto an object.
    m_Follow = {};
    if (circleFocus2) circleFocus2->GetTransform().SetPosition(position);
}

void pfb_TutorialPanel::SetCircleGrayWithSize(engine::GameObject& target) {
    ShowHighlight(circleFocus2, true);
    Follow(target, circleFocus2, Sizing::Target, 1.0f, {});
}

void pfb_TutorialPanel::SetCircleGrayWithSizeOnly(engine::GameObject& target, const bool withPanel) {
    SetCircleGrayWithSize(target);
    // Applied after the call above, which turns the dimming on regardless.
    SetActive(panel, withPanel);
    SetActive(circleFocus, false);
    SetActive(rectangleFocus, false);
    SetActive(layout, true);
}

// Call it after the highlight is set: ShowHighlight hides the bubble again.
void pfb_TutorialPanel::SetTextPosition(const std::string_view message, engine::GameObject& target) {
    SetActive(Panel_Text, true);
    if (txtContent) txtContent->SetText(message);
    MoveOnto(Panel_Text, target);
}

void pfb_TutorialPanel::SetHandTut2(const engine::Vec3 start, const engine::Vec3 end) {
    if (!Hand_tut2) return;
    Hand_tut2->SetActive(true);
    engine::Transform& hand = Hand_tut2->GetTransform();
    // The loop never ends by itself, so an earlier one must be stopped or two tweens would drive
    // the same hand.
    engine::KillTweens(hand);
    hand.SetPosition(start);
    engine::TweenPosition(hand, end, kHandLoopSeconds)
        .From(start)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

// Each call makes another hand and the panel keeps no pointer to it; the result is null when none
// could be made.
engine::GameObject* pfb_TutorialPanel::SetHandClickOnly(engine::GameObject& target) {
    engine::GameObject* hand = GetRuntime().GetResources().Instantiate(kHandClickPrefab, &target);
    if (hand) hand->GetTransform().SetPosition(target.GetTransform().Position());
    return hand;
}

void pfb_TutorialPanel::ActiveBlockMask() {
    SetActive(layout, false);
    SetActive(BlockMask, true);
}

// Hides the layout only; the panel object stays shown until ActiveNormalPopup(false).
void pfb_TutorialPanel::OnComplete() {
    SetActive(layout, false);
    m_Target = nullptr;
}

void pfb_TutorialPanel::BlockInput(const bool block) {
    if (block) {
        // This shows the layout and clears the mask, and the next call reverses both, so the two
        // cannot be swapped.
        ActiveNormalPopup(true);
        ActiveBlockMask();
    } else {
        ActiveNormalPopup(false);
    }
}

// A remembered target counts only while the layout is up. Under the bare block mask this gives
// null, so Update does not give a step up.
engine::GameObject* pfb_TutorialPanel::FocusTarget() const {
    return IsShown() && layout && layout->ActiveSelf() ? m_Target.Get() : nullptr;
}

bool pfb_TutorialPanel::TargetAvailable() const {
    engine::GameObject* target = FocusTarget();
    if (!target || !target->ActiveInHierarchy()) return false;
    // Being active is not enough for a target inside a screen: that screen must be shown too. A
    // target outside any screen passes.
    const UIBehavior* screen = target->GetComponentInParent<UIBehavior>(true);
    return !screen || screen->IsShown();
}

void pfb_TutorialPanel::GiveUpStep() {
    // Both buttons lose their listeners, so the abandoned step's handler cannot fire on a later
    // highlight.
    if (btnRectangle) btnRectangle->OnClick().RemoveAllListeners();
    if (btnCircle) btnCircle->OnClick().RemoveAllListeners();
    OnComplete();
    ActiveNormalPopup(false);
}

void pfb_TutorialPanel::Update() {
    // Checked before placing, so a target that can no longer be pressed ends the step and nothing
    // is moved onto it.
    if (m_Target.Get() && FocusTarget() && !TargetAvailable()) {
        GiveUpStep();
        return;
    }
    if (!layout || !layout->ActiveSelf()) return;
    if (FocusTarget()) PlaceHighlight();
    // Also reached when PlaceHighlight did nothing, as for a circle set at a bare position.
    CutShade();
}

// True only when a highlighted step was given up; with just the block mask up it returns false.
bool pfb_TutorialPanel::OnBack() {
    if (!FocusTarget()) return false;
    GiveUpStep();
    return true;
}
