/*
 * Registers the mask on its object's rect and, when destroyed, clears that pointer if still its
 * own.
 */
#include "engine/ui/RectMask.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::Awake() {
    m_Rect = &RectTransform::Of(GetGameObject());
    m_Rect->m_Mask = this;
}

void RectMask::OnDestroy() {
    if (m_Rect && !m_Rect->IsDestroyed() && m_Rect->m_Mask == this) m_Rect->m_Mask = nullptr;
}

}  // namespace engine
