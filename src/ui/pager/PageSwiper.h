#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/resources/FieldCodec.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// The horizontal pager of the bag and the prize list. It sits on the object that holds the pages side
// by side and moves that object: a drag moves it with the pointer; on release a drag of at least
// `percentThreshold` of a page turns one page (never past the first or the last) and anything else
// glides back. The glide (`easing` seconds, smoothstep) runs on the Facade, so hiding the screen does
// not stop it halfway. Pages are numbered from 1; page i rests at x = WidthConfig * (1 - i).
class PageSwiper : public engine::Component,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("percentThreshold", &PageSwiper::percentThreshold)
            .Add("easing", &PageSwiper::easing)
            .Add("totalPages", &PageSwiper::totalPages)
            .Add("currentPage", &PageSwiper::currentPage)
            .Add("InnerDots", &PageSwiper::InnerDots)
            .Add("WidthConfig", &PageSwiper::WidthConfig);
    }

    // Every dot black, the current page's white.
    void UpdateDot();
    // Places the pages at page `index` at once and makes it the current page and resting place.
    void SnapAtPageIndex(int index);
    // The anchored position at which page `index` rests (the current anchored y kept).
    engine::Vec2 GetRectPosSnap(int index);

    void OnBeginDrag(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnEndDrag(const engine::PointerEventData& event) override;

    // Whether a glide is under way (for tests and probes).
    bool IsGliding() const { return m_Gliding; }

    engine::Vec3 panelLocation{};
    float percentThreshold = 0.2f;
    float easing = 0.5f;
    std::int32_t totalPages = 1;
    std::int32_t currentPage = 1;
    std::vector<engine::Image*> InnerDots;
    std::int32_t WidthConfig = 720;

protected:
    void Awake() override;

private:
    engine::RectTransform* Rect() const;
    // The pointer's x in the pages' parent space (canvas units).
    bool PointerX(engine::Vec2 screen, float& x) const;
    void SetX(float x);
    void GlideTo(float targetX, float seconds);
    static engine::Routine Glide(engine::ObjectRef<PageSwiper> self, std::uint32_t generation, float startX,
                                 float targetX, float seconds);

    // Drags and glides started later supersede earlier glides.
    std::uint32_t m_Generation = 0;
    bool m_Gliding = false;
    float m_PressX = 0.0f;
    bool m_Dragging = false;
};
