/*
 * Hands out template copies and takes them back, keeping the pools by template name. Requests go
 * by name through EnsurePool, which makes a pool on first use, then on to that Pool. Returns go by
 * the object's PoolIdentify, whose weak link is empty once its pool is gone; such an object is
 * only switched off.
 */
#include "core/SmartPool.h"

#include "core/PoolIdentify.h"
#include "engine/resources/Resources.h"

bool SmartPool::TemplateExists(const std::string_view templateName) {
    if (!templateName.empty() && GetRuntime().GetResources().Exists(templateName)) return true;
    // Once per name: a template may be asked for on every level.
    if (m_MissingReported.find(templateName) == m_MissingReported.end()) {
        m_MissingReported.emplace(templateName);
        spdlog::warn("Pool template \"{}\" is not a prefab; nothing is pooled for it", templateName);
    }
    return false;
}

// `quantity` counts only in the call that makes the pool; a pool already there is returned
// unchanged.
Pool* SmartPool::EnsurePool(const std::string_view templateName, const int quantity) {
    if (auto it = _pools.find(templateName); it != _pools.end()) return it->second.get();
    if (!TemplateExists(templateName)) return nullptr;
    auto pool = std::make_shared<Pool>(GetGameObject(), std::string(templateName), quantity);
    // Taken before the move below empties `pool`; the map's share keeps the object alive until its
    // entry is erased.
    Pool* raw = pool.get();
    _pools.emplace(std::string(templateName), std::move(pool));
    return raw;
}

Pool* SmartPool::FindPool(const std::string_view templateName) const {
    const auto it = _pools.find(templateName);
    return it == _pools.end() ? nullptr : it->second.get();
}

void SmartPool::Preload(const std::string_view templateName, const int quantity) {
    if (Pool* pool = EnsurePool(templateName, quantity)) pool->FillIdle(quantity);
}

engine::GameObject* SmartPool::GetPoolObject(const std::string_view templateName, const bool active) {
    Pool* pool = EnsurePool(templateName, DefaultPoolSize);
    return pool ? pool->GetPoolObject(active) : nullptr;
}

void SmartPool::Despawn(engine::GameObject& object) {
    const PoolIdentify* identify = object.GetComponent<PoolIdentify>();
    Pool* pool = identify ? identify->GetPool() : nullptr;
    if (pool)
        pool->Despawn(object);
    else
        object.SetActive(false);
}

void SmartPool::SetParentToPool(engine::GameObject& object) {
    const PoolIdentify* identify = object.GetComponent<PoolIdentify>();
    Pool* pool = identify ? identify->GetPool() : nullptr;
    if (!pool) {
        object.SetActive(false);
        return;
    }
    // With the holder gone the object keeps its present parent and is not switched off.
    if (engine::GameObject* holder = pool->TemplateContainer()) object.SetParent(holder);
}

void SmartPool::OnSceneLoaded() {
    // The next request for such a template makes a new pool, with a new holder and numbering from
    // 0.
    std::erase_if(_pools, [](const auto& entry) { return entry.second->TemplateContainer() == nullptr; });
}

void SmartPool::ReturnToPool(engine::GameObject& object) {
    if (SmartPool* pools = Live())
        pools->Despawn(object);
    else
        object.SetActive(false);
}

void SmartPool::ParentToPool(engine::GameObject& object) {
    SmartPool* pools = Live();
    // Tests for the component, not for a living pool: a copy whose pool is gone is switched off by
    // SetParentToPool rather than moved to the root.
    if (pools && object.GetComponent<PoolIdentify>())
        pools->SetParentToPool(object);
    else
        object.SetParent(nullptr);
}
