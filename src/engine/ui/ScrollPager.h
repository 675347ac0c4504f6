#pragma once

#include "engine/core/Object.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Horizontal pages side by side in `content`, shown through this object's rect (give it a RectMask to
// clip, and a TouchArea or an image so drags on empty space reach it). Dragging moves the content with
// the pointer (with resistance past the first and last page); on release it snaps, on real time, to the
// nearest page, turning at least one page once the drag passed `swipeThreshold` of a page or was a flick
// faster than `flickSpeed`. Pages are numbered from 0. Page p rests with the content's anchored x at
// (its x when the pager woke) - p * pageWidth.
class ScrollPager final : public Component,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("content", &ScrollPager::m_Content)
            .Add("pageWidth", &ScrollPager::m_PageWidth)
            .Add("pageCount", &ScrollPager::m_PageCount)
            .Add("currentPage", &ScrollPager::m_CurrentPage)
            .Add("snapDuration", &ScrollPager::m_SnapDuration)
            .Add("swipeThreshold", &ScrollPager::m_SwipeThreshold)
            .Add("flickSpeed", &ScrollPager::m_FlickSpeed);
    }

    RectTransform* Content() const { return m_Content.Get(); }
    // Takes the content's current anchored x as page 0's resting place.
    void SetContent(RectTransform* content);
    // The authored width, or this rect's width when that is 0.
    float PageWidth();
    void SetPageWidth(float width) { m_PageWidth = width; }
    // The authored count, or the content's active children when that is 0; at least 1.
    int PageCount() const;
    void SetPageCount(int count) { m_PageCount = count; }
    int CurrentPage() const { return m_CurrentPage; }
    // Clamped to the pages; raises OnPageChanged when the page changes.
    void SetPage(int page, bool animate = true);
    void Next(bool animate = true) { SetPage(m_CurrentPage + 1, animate); }
    void Previous(bool animate = true) { SetPage(m_CurrentPage - 1, animate); }
    bool IsSnapping() const { return m_SnapT >= 0.0f; }
    bool IsDragging() const { return m_Dragging; }
    UiEvent<int>& OnPageChanged() { return m_OnPageChanged; }

    float SnapDuration() const { return m_SnapDuration; }
    void SetSnapDuration(float seconds) { m_SnapDuration = seconds; }
    float SwipeThreshold() const { return m_SwipeThreshold; }
    void SetSwipeThreshold(float fraction) { m_SwipeThreshold = fraction; }
    // Canvas units per second.
    float FlickSpeed() const { return m_FlickSpeed; }
    void SetFlickSpeed(float speed) { m_FlickSpeed = speed; }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float RestingX(int page);
    bool PointerX(const PointerEventData& event, float& x) const;
    void MoveContent(float x);

    ObjectRef<RectTransform> m_Content;
    float m_PageWidth = 0.0f;
    int m_PageCount = 0;
    int m_CurrentPage = 0;
    float m_SnapDuration = 0.3f;
    float m_SwipeThreshold = 0.2f;
    float m_FlickSpeed = 1000.0f;

    bool m_HasOrigin = false;
    float m_OriginX = 0.0f;
    bool m_Dragging = false;
    float m_DragStartContentX = 0.0f;
    float m_DragStartPointerX = 0.0f;
    float m_LastPointerX = 0.0f;
    double m_LastMoveTime = 0.0;
    float m_Velocity = 0.0f;
    float m_SnapT = -1.0f;
    float m_SnapFrom = 0.0f;
    float m_SnapTo = 0.0f;
    UiEvent<int> m_OnPageChanged;
};

}  // namespace engine
