/*
 * Turns pointer drags into page turns by moving the object that holds the pages. OnBeginDrag notes
 * the press, OnDrag follows it, and OnEndDrag picks the target page and starts a glide that runs
 * as a routine over later frames. panelLocation is the resting place drags are measured from, and
 * m_Generation is a counter whose increase ends a glide started under an older number.
 */
#include "ui/pager/PageSwiper.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/IFacade.h"
#include "core/Locator.h"
#include "engine/math/Color.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/SoundManager.h"

void PageSwiper::Awake() {
    if (engine::RectTransform* rect = Rect()) panelLocation = rect->AnchoredPosition3D();
}

engine::RectTransform* PageSwiper::Rect() const {
    return GetGameObject().GetComponent<engine::RectTransform>();
}

// Measured in the parent's space because the pages themselves move during a drag; in their own
// space the reading would shift with them.
bool PageSwiper::PointerX(const engine::Vec2 screen, float& x) const {
    const engine::RectTransform* rect = Rect();
    engine::RectTransform* space = rect ? rect->ParentRect() : nullptr;
    engine::Vec2 local;
    if (!space || !space->ScreenToLocal(screen, local)) return false;
    x = local.x;
    return true;
}

void PageSwiper::SetX(const float x) {
    if (engine::RectTransform* rect = Rect())
        rect->SetAnchoredPosition3D({x, panelLocation.y, panelLocation.z});
}

void PageSwiper::UpdateDot() {
    for (std::size_t i = 0; i < InnerDots.size(); ++i) {
        if (!InnerDots[i]) continue;
        const bool current = static_cast<std::int32_t>(i) + 1 == currentPage;
        InnerDots[i]->SetColor(current ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                       : engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    }
}

engine::Vec2 PageSwiper::GetRectPosSnap(const int index) {
    engine::RectTransform* rect = Rect();
    const float y = rect ? rect->AnchoredPosition().y : 0.0f;
    return {static_cast<float>(WidthConfig) * static_cast<float>(1 - index), y};
}

void PageSwiper::SnapAtPageIndex(const int index) {
    // Ends any glide; since a superseded glide returns without touching m_Gliding, the flag is
    // cleared here.
    ++m_Generation;
    m_Gliding = false;
    engine::RectTransform* rect = Rect();
    if (!rect) return;
    rect->SetAnchoredPosition(GetRectPosSnap(index));
    currentPage = index;
    UpdateDot();
    panelLocation = rect->AnchoredPosition3D();
}

void PageSwiper::OnBeginDrag(const engine::PointerEventData& event) {
    m_Dragging = PointerX(event.pressPosition, m_PressX);
    if (!m_Dragging) return;
    // The finger holds the pages now; a glide still under way gives way.
    ++m_Generation;
    m_Gliding = false;
}

void PageSwiper::OnDrag(const engine::PointerEventData& event) {
    float x = 0.0f;
    if (!m_Dragging || !PointerX(event.position, x)) return;
    SetX(panelLocation.x - (m_PressX - x));
}

void PageSwiper::OnEndDrag(const engine::PointerEventData& event) {
    float x = 0.0f;
    if (!m_Dragging || !PointerX(event.position, x)) return;
    m_Dragging = false;
    SetX(panelLocation.x - (m_PressX - x));
    SoundManager::Play(SoundManager::SoundType::KNIFE_SWIPE);
    // Positive when dragged left, towards the next page. With a width of 720, pressed at 300 and
    // released at 150, f = 150 / 720 = 0.21, over the default threshold of 0.2; released at 160 it
    // is 0.19 and the page stays.
    const float f = (m_PressX - x) / static_cast<float>(WidthConfig);
    float target = panelLocation.x;
    if (std::abs(f) >= percentThreshold) {
        if (f > 0.0f && currentPage < totalPages) {
            ++currentPage;
            target = panelLocation.x - static_cast<float>(WidthConfig);
        } else if (f < 0.0f && currentPage > 1) {
            --currentPage;
            target = panelLocation.x + static_cast<float>(WidthConfig);
        }
    }
    GlideTo(target, easing);
    // Set to the destination at once, though the glide has only begun: a new drag counts from the
    // page it was heading for.
    panelLocation.x = target;
}

void PageSwiper::GlideTo(const float targetX, const float seconds) {
    engine::RectTransform* rect = Rect();
    IFacade* facade = Locator::Get<IFacade>();
    if (!rect) return;
    const float startX = rect->AnchoredPosition().x;
    m_Gliding = true;
    if (!facade) {
        SetX(targetX);
        m_Gliding = false;
        UpdateDot();
        return;
    }
    facade->StartGlobalRoutine(
        Glide(engine::ObjectRef<PageSwiper>(this), ++m_Generation, startX, targetX, seconds));
}

engine::Routine PageSwiper::Glide(const engine::ObjectRef<PageSwiper> self, const std::uint32_t generation,
                                  const float startX, const float targetX, const float seconds) {
    float t = 0.0f;
    while (true) {
        PageSwiper* swiper = self.Get();
        if (!swiper || swiper->m_Generation != generation) co_return;
        // Tested before t advances, so the step that passes 1 is still drawn, clamped exactly onto
        // the target, and the glide ends a frame later.
        if (t > 1.0f) {
            swiper->m_Gliding = false;
            swiper->UpdateDot();
            co_return;
        }
        // A duration of zero gives t = 2, which lands on the target in the first step.
        t += seconds > 0.0f ? swiper->GetTime().DeltaTime() / seconds : 2.0f;
        const float c = std::clamp(t, 0.0f, 1.0f);
        const float s = 3.0f * c * c - 2.0f * c * c * c;
        if (engine::RectTransform* rect = swiper->Rect()) {
            const engine::Vec3 at = rect->AnchoredPosition3D();
            rect->SetAnchoredPosition3D({startX + (targetX - startX) * s, at.y, at.z});
        }
        co_await engine::NextFrame();
    }
}
