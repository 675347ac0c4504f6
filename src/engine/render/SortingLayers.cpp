#include "engine/render/SortingLayers.h"

namespace engine {

SortingLayers::SortingLayers()
    : m_Names{"Background", "Default", "Monster", "Knife", "Effect", "Foreground"} {}

void SortingLayers::Set(std::vector<std::string> names) {
    m_Names = std::move(names);
    ++m_Generation;
}

int SortingLayers::OrderOf(std::string_view name) const {
    int fallback = 0;
    for (int i = 0; i < static_cast<int>(m_Names.size()); ++i) {
        if (m_Names[i] == name) return i;
        if (m_Names[i] == "Default") fallback = i;
    }
    return fallback;
}

}  // namespace engine
