#pragma once

#include <filesystem>

namespace engine {

class Runtime;

// The catalogue of authored assets under the assets folder: prefabs, sprites, sounds, tables.
class Resources {
public:
    Resources(Runtime& runtime, std::filesystem::path assetsDir)
        : m_Runtime(runtime), m_AssetsDir(std::move(assetsDir)) {}

    const std::filesystem::path& AssetsDir() const { return m_AssetsDir; }

private:
    [[maybe_unused]] Runtime& m_Runtime;
    std::filesystem::path m_AssetsDir;
};

}  // namespace engine
