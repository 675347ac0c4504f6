/*
 * Turns horizontal drags into page changes. A drag moves the content directly, its end picks a
 * page from the distance and speed, and SetPage starts a glide that Update carries out. m_SnapT is
 * 0 to 1 while a glide runs and negative otherwise; beginning a drag makes it negative, so the
 * glide stops pulling against the pointer. Resting places are counted from m_OriginX, which is why
 * the entry points call SetContent first when no origin has been taken.
 */
#include "engine/ui/ScrollPager.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// How far past the first or last page the content follows a drag.
constexpr float kOverscrollResistance = 0.35f;
// A flick counts only if the pointer was still moving this recently when it went up.
constexpr double kFlickWindow = 0.1;

// Fast at first, slow at the end: half the time covers 0.875 of the way.
float OutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

}  // namespace

void ScrollPager::Awake() {
    if (RectTransform* content = m_Content.Get()) SetContent(content);
}

void ScrollPager::SetContent(RectTransform* content) {
    m_Content = content;
    m_HasOrigin = false;
    if (!content) return;
    m_OriginX = content->AnchoredPosition().x;
    m_HasOrigin = true;
    // The new content may have fewer pages, so the page is clamped before its resting place is
    // used. The content jumps there at once and no page event is raised.
    m_CurrentPage = std::clamp(m_CurrentPage, 0, PageCount() - 1);
    MoveContent(RestingX(m_CurrentPage));
}

float ScrollPager::PageWidth() {
    if (m_PageWidth > 0.0f) return m_PageWidth;
    RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    return own ? own->Size().x : 0.0f;
}

int ScrollPager::PageCount() const {
    if (m_PageCount > 0) return m_PageCount;
    int count = 0;
    if (const RectTransform* content = m_Content.Get())
        for (const GameObject* child : content->GetGameObject().Children())
            count += child->ActiveSelf() ? 1 : 0;
    return std::max(1, count);
}

float ScrollPager::RestingX(int page) {
    // Higher pages lie to the right, so the content moves left to show them: with origin 0 and
    // width 400, page 2 rests at -800.
    return m_OriginX - static_cast<float>(page) * PageWidth();
}

void ScrollPager::MoveContent(float x) {
    if (RectTransform* content = m_Content.Get()) content->SetAnchoredX(x);
}

void ScrollPager::SetPage(int page, bool animate) {
    RectTransform* content = m_Content.Get();
    if (!content) return;
    // Can move the content, so it has to run before m_SnapFrom is read below.
    if (!m_HasOrigin) SetContent(content);
    const int target = std::clamp(page, 0, PageCount() - 1);
    const bool changed = target != m_CurrentPage;
    m_CurrentPage = target;
    if (animate && m_SnapDuration > 0.0f) {
        m_SnapFrom = content->AnchoredPosition().x;
        m_SnapTo = RestingX(target);
        m_SnapT = 0.0f;
    } else {
        m_SnapT = -1.0f;
        MoveContent(RestingX(target));
    }
    // Raised last, when CurrentPage already gives the new page. With animation the content is
    // still on its way at this point.
    if (changed) m_OnPageChanged.Invoke(target);
}

bool ScrollPager::PointerX(const PointerEventData& event, float& x) const {
    // Measured in the content's parent space, where its anchored position lives.
    const RectTransform* content = m_Content.Get();
    RectTransform* space = content ? content->ParentRect() : nullptr;
    Vec2 local;
    if (!space || !space->ScreenToLocal(event.position, local)) return false;
    x = local.x;
    return true;
}

void ScrollPager::OnBeginDrag(const PointerEventData& event) {
    RectTransform* content = m_Content.Get();
    float x = 0.0f;
    float pressX = 0.0f;
    PointerEventData press = event;
    press.position = event.pressPosition;
    // Checked before any field is written: if a position can't be converted, no drag starts.
    if (!content || !PointerX(event, x) || !PointerX(press, pressX)) return;
    if (!m_HasOrigin) SetContent(content);
    m_Dragging = true;
    m_SnapT = -1.0f;
    // Measured from where the finger went down, so the slop before the drag began counts too.
    m_DragStartContentX = content->AnchoredPosition().x;
    m_DragStartPointerX = pressX;
    m_LastPointerX = x;
    m_LastMoveTime = event.time;
    m_Velocity = 0.0f;
}

void ScrollPager::OnDrag(const PointerEventData& event) {
    float x = 0.0f;
    if (!m_Dragging || !PointerX(event, x)) return;
    const double dt = event.time - m_LastMoveTime;
    // A second event with the same time would divide by zero, so it leaves the speed alone but
    // still moves the content. The blend smooths jitter: from rest, two moves at 1000 units per
    // second give 700, then 910.
    if (dt > 0.0) {
        const float instant = static_cast<float>((x - m_LastPointerX) / dt);
        m_Velocity = Lerp(m_Velocity, instant, 0.7f);
        m_LastMoveTime = event.time;
    }
    m_LastPointerX = x;
    float target = m_DragStartContentX + (x - m_DragStartPointerX);
    const float high = RestingX(0);
    const float low = RestingX(PageCount() - 1);
    // Past the end pages only 0.35 of the extra distance counts: pulling 100 units too far shows
    // 35.
    if (target > high) target = high + (target - high) * kOverscrollResistance;
    if (target < low) target = low + (target - low) * kOverscrollResistance;
    MoveContent(target);
}

void ScrollPager::OnEndDrag(const PointerEventData& event) {
    if (!m_Dragging) return;
    // Applies the release point as a last move. m_Dragging must still be set here, since OnDrag
    // ignores calls without it.
    OnDrag(event);
    m_Dragging = false;
    RectTransform* content = m_Content.Get();
    const float width = PageWidth();
    if (!content || width <= 0.0f) return;
    // Where the content stands, in pages, and how far that is from the current page.
    const float position = (m_OriginX - content->AnchoredPosition().x) / width;
    const float moved = position - static_cast<float>(m_CurrentPage);
    const bool recent = event.time - m_LastMoveTime <= kFlickWindow;
    int target = m_CurrentPage;
    if (recent && std::abs(m_Velocity) >= m_FlickSpeed) {
        // A flick turns one page however far the drag went. Negative speed means the content moves
        // left, towards the next page.
        target = m_CurrentPage + (m_Velocity < 0.0f ? 1 : -1);
    } else if (std::abs(moved) >= m_SwipeThreshold) {
        // Rounds to the nearest page but turns at least one: 0.3 of a page rounds to 0 and is
        // raised to 1, while 1.6 gives 2.
        const int pages = std::max(1, static_cast<int>(std::lround(std::abs(moved))));
        target = m_CurrentPage + (moved > 0.0f ? pages : -pages);
    }
    // Glides back into place even when the page stays the same.
    SetPage(target, true);
}

void ScrollPager::Update() {
    if (m_SnapT < 0.0f) return;
    // Capped at 1 because the easing would run beyond the target for larger values, as after a
    // long frame.
    m_SnapT = std::min(1.0f, m_SnapT + GetTime().UnscaledDeltaTime() / m_SnapDuration);
    MoveContent(Lerp(m_SnapFrom, m_SnapTo, OutCubic(m_SnapT)));
    if (m_SnapT >= 1.0f) m_SnapT = -1.0f;
}

}  // namespace engine
