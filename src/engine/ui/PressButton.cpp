/*
 * Runs the Selectable press handling first, then fires m_OnPress if still interactable.
 */
#include "engine/ui/PressButton.h"

namespace engine {

void PressButton::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsActiveAndEnabled() && IsInteractable()) m_OnPress.Invoke();
}

}  // namespace engine
