/*
 * Keeps the ordered list of layer names, where an authored list beats the application's defaults
 * whichever is set first, and raises a generation number on each change.
 */
#include "engine/render/SortingLayers.h"

namespace engine {

SortingLayers::SortingLayers() : m_Names{"Default"} {}

void SortingLayers::Set(std::vector<std::string> names) {
    m_Names = std::move(names);
    m_Authored = true;
    ++m_Generation;
}

void SortingLayers::SetDefaults(const std::vector<std::string>& names) {
    if (m_Authored || names.empty()) return;
    m_Names = names;
    ++m_Generation;
}

int SortingLayers::OrderOf(std::string_view name) const {
    // Stays 0 when neither the name nor "Default" is listed.
    int fallback = 0;
    for (int i = 0; i < static_cast<int>(m_Names.size()); ++i) {
        if (m_Names[i] == name) return i;
        if (m_Names[i] == "Default") fallback = i;
    }
    return fallback;
}

}  // namespace engine
