/*
 * Serves copies by name from one flat list, filled at start-up from itemsToPool and extended on
 * demand. A request first scans for a switched-off copy of that name and makes a new one only when
 * the scan finds none. Nothing records that a copy was handed out: it counts as free until the
 * caller switches it on, so do that before asking for the same name again.
 */
#include "core/ObjectPooling.h"

#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

void ObjectPooling::Awake() {
    MonoSingleton<ObjectPooling>::Awake();
    // The base Awake has already destroyed a duplicate at this point, so it must not go on to fill
    // a pool.
    if (!IsRegisteredInstance()) return;
    pooledObjects.clear();
    for (const ObjectPoolItems& item : itemsToPool) {
        // The amount is tested first, so an item with nothing to make at start-up is not reported
        // here; it can still grow later.
        if (item.poolAmount <= 0 || !TemplateExists(item)) continue;
        for (std::int32_t i = 0; i < item.poolAmount; ++i)
            if (engine::GameObject* copy = MakeCopy(item, &GetGameObject())) pooledObjects.emplace_back(copy);
    }
}

bool ObjectPooling::TemplateExists(const ObjectPoolItems& item) {
    if (!item.poolObject.empty() && GetRuntime().GetResources().Exists(item.poolObject)) return true;
    // Keyed by template name: two items sharing a missing template give one warning, which names
    // the first of them.
    if (m_MissingReported.find(item.poolObject) == m_MissingReported.end()) {
        m_MissingReported.emplace(item.poolObject);
        spdlog::warn("ObjectPooling: template \"{}\" of \"{}\" is not a prefab; nothing is pooled for it",
                     item.poolObject, item.name);
    }
    return false;
}

// With several items on one template the first wins. The pointer leads into itemsToPool and holds
// only while that list is unchanged.
const ObjectPoolItems* ObjectPooling::FindTemplate(const std::string_view templateName) const {
    for (const ObjectPoolItems& item : itemsToPool)
        if (item.poolObject == templateName) return &item;
    return nullptr;
}

// Named after the item, placed under `parent`, switched off. None (logged by the catalogue) when the
// template cannot be instantiated.
engine::GameObject* ObjectPooling::MakeCopy(const ObjectPoolItems& item, engine::GameObject* parent) {
    if (!TemplateExists(item)) return nullptr;
    engine::InstantiateOptions options;
    options.parent = parent;
    options.name = item.name;
    engine::GameObject* copy = GetRuntime().GetResources().Instantiate(item.poolObject, options);
    // FindFree recognises free copies by this switched-off state.
    if (copy) copy->SetActive(false);
    return copy;
}

// The copy bears the item's name, not the requested one. With name "A" and template "B", a request
// for "B" grows the list, yet the next scan for "B" passes that copy over.
engine::GameObject* ObjectPooling::Grow(const std::string_view name, engine::GameObject* parent) {
    const ObjectPoolItems* item = FindTemplate(name);
    if (!item) return nullptr;
    engine::GameObject* copy = MakeCopy(*item, parent);
    if (copy) pooledObjects.emplace_back(copy);
    return copy;
}

engine::GameObject* ObjectPooling::GetPooledObject(const std::string_view name) {
    return GetPooledObject(name, &GetGameObject());
}

engine::GameObject* ObjectPooling::FindFree(const std::string_view name) const {
    for (const auto& ref : pooledObjects) {
        // Entries whose object is gone stay in the list and are skipped. The hierarchy state is
        // tested, so a copy below a switched-off parent counts as free too.
        engine::GameObject* copy = ref.Get();
        if (copy && !copy->ActiveInHierarchy() && copy->Name() == name) return copy;
    }
    return nullptr;
}

engine::GameObject* ObjectPooling::GetPooledObject(const std::string_view name, engine::GameObject* parent) {
    if (engine::GameObject* free = FindFree(name)) return free;
    return Grow(name, parent);
}

engine::GameObject* ObjectPooling::GetPooledObject(const std::string_view name, engine::GameObject* parent,
                                                   const engine::Vec3 position, const engine::Vec3 scale) {
    // A reused copy leaves here with its parent, position and scale untouched.
    if (engine::GameObject* free = FindFree(name)) return free;
    engine::GameObject* copy = Grow(name, parent);
    if (copy) {
        copy->GetTransform().SetLocalPosition(position);
        copy->GetTransform().SetLocalScale(scale);
    }
    return copy;
}

engine::GameObject* ObjectPooling::GetActiveObject(const std::string_view name) {
    for (const auto& ref : pooledObjects) {
        engine::GameObject* copy = ref.Get();
        if (copy && copy->ActiveInHierarchy() && copy->Name() == name) return copy;
    }
    return nullptr;
}

engine::GameObject* ObjectPooling::InstantiateByName(const std::string_view name) {
    const ObjectPoolItems* item = FindTemplate(name);
    // Goes around pooledObjects, so later requests neither reuse this copy nor find it as active.
    return item ? MakeCopy(*item, &GetGameObject()) : nullptr;
}
