/*
 * Invokes the click callbacks only while the button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    if (IsActiveAndEnabled() && IsInteractable()) m_OnClick.Invoke();
}

}  // namespace engine
