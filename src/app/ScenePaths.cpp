/*
 * Caches path lookups, asking the scene again only once its hierarchy version has changed.
 */
#include "app/ScenePaths.h"

#include "engine/scene/Scene.h"

namespace app {

engine::GameObject* ScenePaths::Find(const std::string_view path) const {
    const std::uint64_t version = m_Scene.HierarchyVersion();
    auto it = m_Found.find(path);
    if (it == m_Found.end()) {
        it = m_Found.emplace(std::string(path), Found{}).first;
    } else if (it->second.version == version) {
        // A null answer is kept too, so an absent path is not searched again.
        return it->second.object;
    }
    it->second = {m_Scene.FindByPath(path), version};
    return it->second.object;
}

}  // namespace app
