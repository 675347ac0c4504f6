/*
 * Counts a prefab's objects by walking its expanded tree.
 */
#include "engine/resources/Prefab.h"

namespace engine {

namespace {
std::size_t CountObjects(const PrefabNode& node) {
    // Starts at one for the node itself, so a leaf gives 1.
    std::size_t count = 1;
    for (const auto& child : node.children) count += CountObjects(child);
    return count;
}
}  // namespace

std::size_t Prefab::ObjectCount() const {
    return CountObjects(m_Root);
}

}  // namespace engine
