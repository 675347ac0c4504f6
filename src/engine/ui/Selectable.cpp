/*
 * Tracks whether a control is held and usable, and animates its tint and scale to match. The
 * pointer handlers only record the press; Update compares the look on screen, kept in m_Tint and
 * m_Visual, with the current state and advances whatever differs. Both animations ask
 * IsInteractable, so a control disabled while held changes colour and springs back without waiting
 * for the pointer to go up.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float kPressSeconds = 0.06f;
constexpr float kReleaseSeconds = 0.22f;

// Runs from 0 to 1 but overshoots on the way: at 0.5 it gives about 1.09, so a control released at
// 0.92 briefly grows to just over full size.
float OutBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

Color MoveTowards(const Color& from, const Color& to, float step) {
    // Each channel moves on its own and stops on its target: from 0.5 towards 0.6 with a step of
    // 0.25 gives 0.6.
    auto move = [step](float a, float b) { return a < b ? std::min(b, a + step) : std::max(b, a - step); };
    return {move(from.r, to.r), move(from.g, to.g), move(from.b, to.b), move(from.a, to.a)};
}

}  // namespace

bool Selectable::IsInteractable() const {
    // The control's own flag stays outside the cache below, so SetInteractable acts at once
    // without a version change.
    if (!m_Interactable) return false;
    // The groups above change rarely; every frame's tint asks. Walk them again only after a change.
    const std::uint64_t hierarchy = GetScene().HierarchyVersion();
    const std::uint64_t groups = GetRuntime().Input().GroupVersion();
    if (hierarchy != m_HierarchyVersion || groups != m_GroupsVersion) {
        m_GroupsInteractable = GroupState::At(GetGameObject()).interactable;
        m_HierarchyVersion = hierarchy;
        m_GroupsVersion = groups;
    }
    return m_GroupsInteractable;
}

void Selectable::Awake() {
    if (!m_TargetGraphic) m_TargetGraphic = GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Shown in its current state at once, without fading in from another.
    m_Pressed = false;
    m_Tint = StateColor();
    if (Graphic* graphic = m_TargetGraphic.Get()) graphic->SetTint(m_Tint);
}

void Selectable::OnDisable() {
    m_Pressed = false;
    // Ends a press or spring halfway through. OnEnable resets only the press and the tint, so
    // without this the control would come back shrunk.
    m_Visual = 1.0f;
    m_ReleaseT = -1.0f;
    if (RectTransform* rect = GetGameObject().GetComponent<RectTransform>()) rect->SetVisualScale(1.0f);
}

void Selectable::OnPointerDown(const PointerEventData& /*event*/) {
    // A press that begins while the control is disabled stays ignored, even if it is enabled
    // before the release.
    if (IsInteractable()) m_Pressed = true;
}

void Selectable::OnPointerUp(const PointerEventData& /*event*/) {
    // Not tied to IsInteractable, so a control disabled during a press doesn't stay pressed.
    m_Pressed = false;
}

const Color& Selectable::StateColor() const {
    if (!IsInteractable()) return m_DisabledColor;
    return m_Pressed ? m_PressedColor : m_NormalColor;
}

void Selectable::Update() {
    // Most buttons rest: shown in their state's colour at their own size.
    const bool atRest = m_Visual == 1.0f && m_ReleaseT < 0.0f && !(m_Pressed && IsInteractable());
    // Exact comparison works because MoveTowards ends on the target itself and the finished spring
    // sets m_Visual to exactly 1.
    if (atRest && m_Tint == StateColor()) return;
    const float dt = GetTime().UnscaledDeltaTime();
    UpdateTint(dt);
    UpdatePunch(dt);
}

void Selectable::UpdateTint(float dt) {
    Graphic* graphic = m_TargetGraphic.Get();
    if (!graphic) return;
    const Color& target = StateColor();
    if (m_Tint == target) return;
    // Colours travel at most 1 per fade duration, so a full change takes exactly that long.
    m_Tint = m_FadeDuration > 0.0f ? MoveTowards(m_Tint, target, dt / m_FadeDuration) : target;
    graphic->SetTint(m_Tint);
}

void Selectable::UpdatePunch(float dt) {
    const bool held = m_Pressed && IsInteractable();
    if (!held && m_Visual == 1.0f && m_ReleaseT < 0.0f) return;
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect) return;
    if (held) {
        m_ReleaseT = -1.0f;
        // Sized so that the full shrink takes kPressSeconds: 0.08 in 0.06 s is about 1.33 per
        // second. Both directions are handled, as pressedScale may lie above 1 or a press may
        // interrupt the spring.
        const float speed = std::abs(1.0f - m_PressedScale) / kPressSeconds;
        m_Visual = m_Visual > m_PressedScale ? std::max(m_PressedScale, m_Visual - speed * dt)
                                             : std::min(m_PressedScale, m_Visual + speed * dt);
    } else {
        if (m_ReleaseT < 0.0f) {
            m_ReleaseT = 0.0f;
            // The spring starts from the scale reached so far, so a quick tap that shrank only to
            // 0.96 doesn't jump to 0.92 first.
            m_ReleaseFrom = m_Visual;
        }
        m_ReleaseT = std::min(1.0f, m_ReleaseT + dt / kReleaseSeconds);
        m_Visual = Lerp(m_ReleaseFrom, 1.0f, OutBack(m_ReleaseT));
        if (m_ReleaseT >= 1.0f) {
            m_Visual = 1.0f;
            m_ReleaseT = -1.0f;
        }
    }
    rect->SetVisualScale(m_Visual);
}

}  // namespace engine
