/*
 * A click or SetIsOn changes m_IsOn and the state objects at once, while m_Progress follows
 * linearly in Update towards 0 or 1. ApplyLook turns that progress into the knob position and
 * background colour. When the toggle is inactive, and again in OnEnable, progress jumps straight
 * to its end value.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Both halves meet at 0.5: t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
float InOutCubic(float t) {
    return t < 0.5f ? 4.0f * t * t * t
                    : 1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f) * 0.5f;
}

}  // namespace

void Toggle::SetIsOn(bool on) {
    if (m_IsOn == on) return;
    // The state is stored before listeners run, so one that reads IsOn sees the new value.
    SetIsOnWithoutNotify(on);
    m_OnValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_IsOn = on;
    ShowStateObjects();
    // Off screen there is nothing to slide: show the end state at once.
    if (!IsActiveAndEnabled()) {
        m_Progress = on ? 1.0f : 0.0f;
        ApplyLook();
    }
}

void Toggle::SetKnobPositions(Vec2 off, Vec2 on) {
    m_KnobOff = off;
    m_KnobOn = on;
    ApplyLook();
}

void Toggle::SetBackgroundColors(const Color& off, const Color& on) {
    m_BackgroundOff = off;
    m_BackgroundOn = on;
    ApplyLook();
}

void Toggle::SetStateObjects(GameObject* onObject, GameObject* offObject) {
    m_OnObject = onObject;
    m_OffObject = offObject;
    ShowStateObjects();
}

void Toggle::OnPointerClick(const PointerEventData& /*event*/) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!m_IsOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    m_Progress = m_IsOn ? 1.0f : 0.0f;
    ShowStateObjects();
    ApplyLook();
}

void Toggle::Update() {
    Selectable::Update();
    const float target = m_IsOn ? 1.0f : 0.0f;
    if (m_Progress == target) return;
    // A 0.05 s frame over 0.2 s moves 0.25; a duration of zero finishes in one update. Clamping to
    // the target lets the equality test above end the slide.
    const float step = m_SlideDuration > 0.0f ? GetTime().UnscaledDeltaTime() / m_SlideDuration : 1.0f;
    m_Progress =
        m_Progress < target ? std::min(target, m_Progress + step) : std::max(target, m_Progress - step);
    ApplyLook();
}

void Toggle::ApplyLook() {
    const float eased = InOutCubic(m_Progress);
    if (RectTransform* knob = m_Knob.Get()) knob->SetAnchoredPosition(Lerp(m_KnobOff, m_KnobOn, eased));
    if (Graphic* background = m_Background.Get())
        background->SetColor(Lerp(m_BackgroundOff, m_BackgroundOn, eased));
}

void Toggle::ShowStateObjects() {
    if (GameObject* on = m_OnObject.Get()) on->SetActive(m_IsOn);
    if (GameObject* off = m_OffObject.Get()) off->SetActive(!m_IsOn);
}

}  // namespace engine
