/*
 * Forwards each pointer callback to its own event, dropping the pointer data, so listeners receive
 * no position.
 */
#include "engine/ui/TouchArea.h"

namespace engine {

void TouchArea::OnPointerDown(const PointerEventData& /*event*/) {
    m_OnDown.Invoke();
}

void TouchArea::OnPointerUp(const PointerEventData& /*event*/) {
    m_OnUp.Invoke();
}

void TouchArea::OnPointerClick(const PointerEventData& /*event*/) {
    m_OnClick.Invoke();
}

}  // namespace engine
