#include "engine/tween/TweenManager.h"

namespace engine {

void TweenManager::Update(float /*scaledDelta*/, float /*unscaledDelta*/) { (void)m_Runtime; }

}  // namespace engine
