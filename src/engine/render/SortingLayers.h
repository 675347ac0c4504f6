#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named sorting layers, drawn in list order (earlier = further back). The application names its
// layers (AppSettings::sortingLayers, set as the defaults when the renderer joins a runtime);
// assets/render/sorting_layers.json (a JSON list of names) is authored and replaces them. Until either,
// the one layer is "Default".
class SortingLayers {
public:
    SortingLayers();

    // Replaces the list with an authored one; a name that is not in it sorts as "Default" (or 0 when
    // that is missing too).
    void Set(std::vector<std::string> names);
    // The application's list: replaces the list unless an authored one was set.
    void SetDefaults(const std::vector<std::string>& names);
    const std::vector<std::string>& Names() const { return m_Names; }
    // Position of the layer in the list.
    int OrderOf(std::string_view name) const;
    // Changes whenever the list does, so callers can cache OrderOf.
    int Generation() const { return m_Generation; }

private:
    std::vector<std::string> m_Names;
    bool m_Authored = false;
    int m_Generation = 1;
};

}  // namespace engine
