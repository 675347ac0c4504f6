/*
 * Translates text keys into template names and leaves the copies themselves to SmartPool, both for
 * the preload at wake-up and for later requests.
 */
#include "core/CreateController.h"

#include "core/SmartPool.h"

void CreateController::Awake() {
    MonoSingleton<CreateController>::Awake();
    if (!IsRegisteredInstance()) return;
    SmartPool* pools = SmartPool::Instance();
    if (!pools) return;
    // An item with amount 0 is not preloaded, but GetPoolObject can still ask for it by key.
    for (const ObjectPoolItem& item : ListItemPool)
        if (item.poolAmount > 0) pools->Preload(item.poolObject, item.poolAmount);
}

const ObjectPoolItem* CreateController::FindItem(const std::string_view name) const {
    for (const ObjectPoolItem& item : ListItemPool)
        if (item._name == name) return &item;
    return nullptr;
}

engine::GameObject* CreateController::GetPoolObject(const std::string_view name, const bool active) {
    const ObjectPoolItem* item = FindItem(name);
    if (!item) return nullptr;
    SmartPool* pools = SmartPool::Instance();
    return pools ? pools->GetPoolObject(item->poolObject, active) : nullptr;
}

void CreateController::UpdateAllPoolItem() {
    // Overwrites the authored keys: an item keyed "A" with template "B" is found only as "B"
    // afterwards.
    for (ObjectPoolItem& item : ListItemPool) item._name = item.poolObject;
}
