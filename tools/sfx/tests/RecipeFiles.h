#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace sfx::test {

// Every shipped recipe, sorted, so parameterised tests have stable names.
inline std::vector<std::string> RecipeFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(SFX_RECIPES_DIR)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

inline std::string StemOf(const std::string& file) {
    return std::filesystem::path(file).stem().string();
}

}  // namespace sfx::test
