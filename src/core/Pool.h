#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class SmartPool;

// The copies of one template (a prefab, by name). Idle copies sit switched off under the holder
// "<template>_pool"; the stack of idle copies may hold stale entries (a copy handed out again, or
// destroyed), which taking skips. Copies are named "<template>_00" to "_09", then "_10", ... "_100".
class Pool : public std::enable_shared_from_this<Pool> {
public:
    // Creates the holder under `poolRoot` and room for `quantity` idle copies; makes no copy yet. Made
    // through std::make_shared: copies keep a weak link to their pool.
    Pool(engine::GameObject& poolRoot, std::string templateName, int quantity);

    // A copy, switched on or off as asked: an idle one when there is one, else a new one.
    // None (logged once) when the template cannot be instantiated.
    engine::GameObject* GetPoolObject(bool active);
    // Switches the object off and pushes it onto the idle stack, unless it already stands on top: an
    // object whose own switch-off hook returned it (DespawnPooledObject) is not stacked twice.
    void Despawn(engine::GameObject& object);
    // Makes new copies until `quantity` distinct idle copies stand in the stack (stale and repeated
    // entries are dropped first).
    void FillIdle(int quantity);

    const std::string& Template() const { return m_Template; }
    engine::GameObject* TemplateContainer() const { return _templateContainer.Get(); }
    // The number the next new copy gets.
    std::int32_t NextId() const { return _nextId; }
    // Entries on the idle stack, stale ones included.
    std::size_t InactiveCount() const { return _inactive.size(); }

    // "<template>_0n" below 10, else "<template>_n".
    static std::string CopyName(std::string_view templateName, std::int32_t n);

private:
    engine::GameObject* MakeCopy();

    std::string m_Template;
    engine::ObjectRef<engine::GameObject> _templateContainer;
    std::vector<engine::ObjectRef<engine::GameObject>> _inactive;
    std::int32_t _nextId = 0;
};
