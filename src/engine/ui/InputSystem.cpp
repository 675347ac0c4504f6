#include "engine/ui/InputSystem.h"

namespace engine {

void InputSystem::DispatchPending() { (void)m_Runtime; }

}  // namespace engine
