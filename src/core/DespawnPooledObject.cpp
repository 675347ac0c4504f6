#include "core/DespawnPooledObject.h"

#include "core/SmartPool.h"

// Switched off first, then moved under the holder: an object moved while still switched on under a
// switched-off parent would wake again under the holder.
void DespawnPooledObject::OnDisable() {
    SmartPool* pools = SmartPool::Live();  // none while the scene is torn down
    if (!pools) return;
    engine::GameObject& object = GetGameObject();
    pools->Despawn(object);
    pools->SetParentToPool(object);
}
