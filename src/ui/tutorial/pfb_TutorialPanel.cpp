#include "ui/tutorial/pfb_TutorialPanel.h"

#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr std::string_view kHandClickPrefab = "TutorialHandClick";

void SetActive(engine::GameObject* object, const bool active) {
    if (object) object->SetActive(active);
}

engine::Vec2 SizeOf(engine::GameObject& target) {
    return engine::RectTransform::Of(target).Size();
}

void SetSize(engine::GameObject* highlight, const engine::Vec2 size) {
    if (highlight) engine::RectTransform::Of(*highlight).SetSizeDelta(size);
}

void MoveOnto(engine::GameObject* highlight, engine::GameObject& target) {
    if (highlight) highlight->GetTransform().SetPosition(target.GetTransform().Position());
}

void AddOffset(engine::GameObject* highlight, const engine::Vec3 offset) {
    if (!highlight) return;
    auto& rect = engine::RectTransform::Of(*highlight);
    const engine::Vec2 anchored = rect.AnchoredPosition();
    rect.SetAnchoredPosition3D({anchored.x + offset.x, anchored.y + offset.y, offset.z});
}

}  // namespace

void pfb_TutorialPanel::ActiveNormalPopup(const bool active) {
    UIBehavior::ActiveNormalPopup(active);
    SetActive(BlockMask, false);
    SetActive(layout, active);
    if (!active) m_Target = nullptr;
}

void pfb_TutorialPanel::ShowHighlight(engine::GameObject* shown, const bool withPanel) {
    GetGameObject().SetActive(true);
    if (!IsShown()) UIBehavior::ActiveNormalPopup(true);
    SetActive(panel, withPanel);
    SetActive(layout, true);
    SetActive(BlockMask, false);
    for (engine::GameObject* highlight : {circleFocus, circleFocus2, rectangleFocus})
        SetActive(highlight, highlight == shown);
    SetActive(Panel_Text, false);
}

void pfb_TutorialPanel::SetRectangleFocus(engine::GameObject& target, const float scale, const bool withPanel,
                                          const engine::Vec3 offset) {
    ShowHighlight(rectangleFocus, withPanel);
    MoveOnto(rectangleFocus, target);
    AddOffset(rectangleFocus, offset);
    SetSize(rectangleFocus, SizeOf(target) * scale);
    m_Target = &target;
}

void pfb_TutorialPanel::FocusCircle(engine::GameObject& target, const float scale, const bool withPanel,
                                    const engine::Vec3 offset) {
    ShowHighlight(circleFocus, withPanel);
    SetActive(handClick, true);
    MoveOnto(circleFocus, target);
    AddOffset(circleFocus, offset);
    m_Target = &target;
    (void)scale;
}

void pfb_TutorialPanel::SetFocusPosition(engine::GameObject& target, const float scale, const bool withPanel,
                                         const engine::Vec3 offset) {
    FocusCircle(target, scale, withPanel, offset);
    SetSize(circleFocus, SizeOf(target) * scale);
}

void pfb_TutorialPanel::SetFocusPosition_02(engine::GameObject& target, const bool /*isCircle*/, const float scale,
                                            const bool withPanel, const engine::Vec3 offset) {
    FocusCircle(target, scale, withPanel, offset);
    const float side = SizeOf(target).x * scale;
    SetSize(circleFocus, {side, side});
}

void pfb_TutorialPanel::SetFocusPositionWithOutHandClick(engine::GameObject& target, const float scale,
                                                         const bool withPanel) {
    SetFocusPosition(target, scale, withPanel, {});
    SetActive(handClick, false);
}

void pfb_TutorialPanel::SetFocusPositionWithArrow(engine::GameObject& target) {
    ShowHighlight(circleFocus, true);
    SetActive(handClick, false);
    MoveOnto(circleFocus, target);
    SetSize(circleFocus, SizeOf(target));
    m_Target = &target;
}

void pfb_TutorialPanel::SetFocusPositionGray(engine::GameObject& target) {
    ShowHighlight(circleFocus2, true);
    MoveOnto(circleFocus2, target);
    m_Target = &target;
}

void pfb_TutorialPanel::SetFocusPositionGrayScaleSize(engine::GameObject& target, const float scale) {
    SetFocusPositionGray(target);
    SetSize(circleFocus2, SizeOf(target) * scale);
    // Rects resolve when read: reading it lays the highlight out at once.
    if (circleFocus2) (void)engine::RectTransform::Of(*circleFocus2).Rect();
}

void pfb_TutorialPanel::SetCirlceGray(const engine::Vec3 position) {
    ShowHighlight(circleFocus2, true);
    if (circleFocus2) circleFocus2->GetTransform().SetPosition(position);
}

void pfb_TutorialPanel::SetCircleGrayWithSize(engine::GameObject& target) {
    SetFocusPositionGray(target);
    SetSize(circleFocus2, SizeOf(target));
}

void pfb_TutorialPanel::SetCircleGrayWithSizeOnly(engine::GameObject& target, const bool withPanel) {
    SetCircleGrayWithSize(target);
    SetActive(panel, withPanel);
    SetActive(circleFocus, false);
    SetActive(rectangleFocus, false);
    SetActive(layout, true);
}

void pfb_TutorialPanel::SetTextPosition(const std::string_view message, engine::GameObject& target) {
    SetActive(Panel_Text, true);
    if (txtContent) txtContent->SetText(message);
    MoveOnto(Panel_Text, target);
}

void pfb_TutorialPanel::SetHandTut2(const engine::Vec3 start, const engine::Vec3 end) {
    if (!Hand_tut2) return;
    Hand_tut2->SetActive(true);
    engine::Transform& hand = Hand_tut2->GetTransform();
    engine::KillTweens(hand);
    hand.SetPosition(start);
    engine::TweenPosition(hand, end, kHandLoopSeconds)
        .From(start)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

engine::GameObject* pfb_TutorialPanel::SetHandClickOnly(engine::GameObject& target) {
    engine::GameObject* hand = GetRuntime().GetResources().Instantiate(kHandClickPrefab, &target);
    if (hand) hand->GetTransform().SetPosition(target.GetTransform().Position());
    return hand;
}

void pfb_TutorialPanel::ActiveBlockMask() {
    SetActive(layout, false);
    SetActive(BlockMask, true);
}

void pfb_TutorialPanel::OnComplete() {
    SetActive(layout, false);
    m_Target = nullptr;
}

void pfb_TutorialPanel::BlockInput(const bool block) {
    if (block) {
        ActiveNormalPopup(true);
        ActiveBlockMask();
    } else {
        ActiveNormalPopup(false);
    }
}

engine::GameObject* pfb_TutorialPanel::FocusTarget() const {
    return IsShown() && layout && layout->ActiveSelf() ? m_Target.Get() : nullptr;
}

bool pfb_TutorialPanel::TargetAvailable() const {
    engine::GameObject* target = FocusTarget();
    if (!target || !target->ActiveInHierarchy()) return false;
    const UIBehavior* screen = target->GetComponentInParent<UIBehavior>(true);
    return !screen || screen->IsShown();
}

void pfb_TutorialPanel::GiveUpStep() {
    if (btnRectangle) btnRectangle->OnClick().RemoveAllListeners();
    if (btnCircle) btnCircle->OnClick().RemoveAllListeners();
    OnComplete();
    ActiveNormalPopup(false);
}

void pfb_TutorialPanel::Update() {
    if (m_Target.Get() && FocusTarget() && !TargetAvailable()) GiveUpStep();
}

bool pfb_TutorialPanel::OnBack() {
    if (!FocusTarget()) return false;
    GiveUpStep();
    return true;
}
