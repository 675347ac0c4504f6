#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/MonoSingleton.h"
#include "core/Pool.h"
#include "engine/resources/AssetRefs.h"

// The template pools: one Pool per template (a prefab, by name), made on first use. Monsters, knives,
// satellites, arrow guides and hit effects come from here, mostly through CreateController's keys.
// A template that names no prefab yields none, with one warning per name.
class SmartPool : public MonoSingleton<SmartPool> {
public:
    // The starting capacity of a pool made on demand.
    static constexpr int DefaultPoolSize = 3;

    // Makes sure at least `quantity` idle copies exist (existing idle copies count; the order of the
    // new ones on the stack is the order they were made, the last made on top).
    void Preload(std::string_view templateName, int quantity);
    void Preload(const engine::PrefabRef& templ, int quantity) { Preload(templ.name, quantity); }

    // A copy switched on or off as asked; none when the template is missing.
    engine::GameObject* GetPoolObject(std::string_view templateName, bool active);
    engine::GameObject* GetPoolObject(const engine::PrefabRef& templ, bool active) {
        return GetPoolObject(templ.name, active);
    }

    // Switches the object off and returns it to its pool; an object no pool made is only switched off.
    void Despawn(engine::GameObject& object);
    // Moves the object back under its pool's holder without returning it; an object no pool made is
    // switched off.
    void SetParentToPool(engine::GameObject& object);

    // Despawn through the live pools; without them the object is only switched off.
    static void ReturnToPool(engine::GameObject& object);
    // SetParentToPool through the live pools for an object a pool made; any other object (or any
    // object without pools) moves to the scene's root instead, still shown.
    static void ParentToPool(engine::GameObject& object);

    // The pool of a template, or none.
    Pool* FindPool(std::string_view templateName) const;
    std::size_t PoolCount() const { return _pools.size(); }
    // Forgets every pool whose holder no longer exists (after a scene load).
    void OnSceneLoaded();

private:
    // Makes the template's pool with room for `quantity` when it has none and the template exists.
    Pool* EnsurePool(std::string_view templateName, int quantity);
    bool TemplateExists(std::string_view templateName);

    std::map<std::string, std::shared_ptr<Pool>, std::less<>> _pools;
    std::set<std::string, std::less<>> m_MissingReported;
};
