#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// An invisible input receiver covering its rect (a full-screen tap area): a raycast target that draws
// nothing, with callbacks for the pointer going down, going up and clicking.
class TouchArea : public Graphic,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler {
public:
    TouchArea() = default;

    UiEvent<>& OnDown() { return m_OnDown; }
    UiEvent<>& OnUp() { return m_OnUp; }
    UiEvent<>& OnClick() { return m_OnClick; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

    void DrawGraphic(RenderContext& /*context*/, const UiDrawArgs& /*args*/) override {}

private:
    UiEvent<> m_OnDown;
    UiEvent<> m_OnUp;
    UiEvent<> m_OnClick;
};

}  // namespace engine
