#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Prefab.h"

namespace engine {

class GameObject;
class Scene;

struct InstantiateOptions {
    // The new root's parent; its authored transform is local to it.
    GameObject* parent = nullptr;
    // Replaces the root's authored active flag (false: built asleep, woken at its first activation).
    std::optional<bool> active;
    // Replaces the root's authored name.
    std::string name;
};

// Builds scene objects from a parsed prefab. The whole tree is made under an inactive root, every field
// is set and every reference resolved before anything wakes; only then does the root take its active
// flag, so wake-up and switched-on run in hierarchy order with all fields in place. On a bad value the
// partly built tree is destroyed at once, before any of it woke, and the one error is returned.
class PrefabInstantiator {
public:
    // Whether a prefab of that name exists, for prefab-reference fields.
    using PrefabExists = std::function<bool(std::string_view)>;

    PrefabInstantiator(Scene& scene, PrefabExists prefabExists);

    // The new root, or null with `error` set.
    GameObject* Build(const Prefab& prefab, const InstantiateOptions& options, std::string& error) const;

private:
    class BuildContext;
    bool BuildNode(const PrefabNode& node, GameObject& object, std::vector<GameObject*>& chain,
                   BuildContext& ctx) const;
    bool BuildComponent(const PrefabComponent& authored, GameObject& object,
                        const std::vector<GameObject*>& chain, BuildContext& ctx) const;

    Scene& m_Scene;
    PrefabExists m_PrefabExists;
};

}  // namespace engine
