#pragma once

#include <string>
#include <vector>

namespace engine {

// What the engine is told of the application it runs: the names it would otherwise have to write in.
// The application fills it and hands it over in RuntimeOptions (and to Window and DataFolder, which
// exist before the runtime).
struct AppSettings {
    // The application's folder under the platform's data and cache homes ($XDG_DATA_HOME/<name>,
    // $XDG_CACHE_HOME/<name>/rasters, ...).
    std::string folderName = "engine-app";
    std::string windowTitle = "engine";
    // World sorting layers, back to front. An authored assets/render/sorting_layers.json replaces them.
    std::vector<std::string> sortingLayers{"Default"};
};

}  // namespace engine
