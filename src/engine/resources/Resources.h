#pragma once

#include <cstdint>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Prefab.h"
#include "engine/resources/PrefabInstantiator.h"

namespace engine {

class GameObject;
class Runtime;

// The catalogue of authored assets under the assets folder: prefabs (prefabs/**/<name>.json, names
// unique across subfolders), text assets such as the tables, and the paths of sprites, sounds and fonts.
// Every name from data is an asset name: absolute paths and ".." are refused. Failures are logged once
// with spdlog::error, naming the file and the place, and the call returns null (or nullopt).
class Resources {
public:
    // Reads a whole file; nullopt when it cannot. Tests swap it to count or fake reads.
    using FileReader = std::function<std::optional<std::string>(const std::filesystem::path&)>;

    Resources(Runtime& runtime, std::filesystem::path assetsDir);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    const std::filesystem::path& AssetsDir() const { return m_AssetsDir; }

    // Whether a prefab of this name exists (without loading it).
    bool Exists(std::string_view prefabName) const;
    // Every prefab name, sorted.
    std::vector<std::string> PrefabNames() const;
    // The parsed prefab, read and expanded once and then cached; null (logged) on any fault.
    const Prefab* LoadPrefab(std::string_view name);
    // Drops the cached parse of a prefab built once for the whole run (a panel, a scene), so its expanded
    // tree is not held beside the objects made from it; a later load reads the file again. Pointers that
    // LoadPrefab gave for this name die with it. Prefabs it includes stay cached.
    void ReleasePrefab(std::string_view name);

    // A new copy of the prefab in the scene, under `parent` (its authored transform is local to the
    // parent). Everything is built and wired before anything wakes; the root is active unless authored
    // otherwise. Null (logged) on any fault, with nothing left in the scene.
    GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    GameObject* Instantiate(std::string_view name, const InstantiateOptions& options);
    GameObject* Instantiate(const Prefab& prefab, const InstantiateOptions& options);
    // Prefabs instantiated so far: the frame report tells frames that built objects from the others.
    std::uint64_t Instantiations() const { return m_Instantiations; }

    // A text asset by its path in the assets folder ("tables/LevelConfig.json"); nullopt (logged) when
    // the name is refused or the file cannot be read. Not cached: tables are read once by their owners.
    std::optional<std::string> LoadText(std::string_view relativePath);

    // The file of an asset in `folder`, trying `name` as given when it already ends in one of the
    // extensions, else `name` + each extension in order; nullopt when none exists (a refused name is
    // logged, a missing one is left to the caller).
    std::optional<std::filesystem::path> FindAsset(std::string_view folder, std::string_view name,
                                                   std::initializer_list<std::string_view> extensions) const;
    // sprites/<name>.svg or .png; sounds/<name>.wav or .ogg; fonts/<name>.ttf or .otf. A missing asset
    // is logged and gives nullopt.
    std::optional<std::filesystem::path> SpritePath(std::string_view name) const;
    std::optional<std::filesystem::path> SoundPath(std::string_view name) const;
    std::optional<std::filesystem::path> FontPath(std::string_view name) const;

    // A file as messages show it: "assets/prefabs/monsters/Monster1001.json".
    std::string DisplayPath(const std::filesystem::path& file) const;

    void SetFileReader(FileReader reader) { m_Reader = std::move(reader); }
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);

private:
    std::uint64_t m_Instantiations = 0;
    // Prefab files by name; a name with several files is kept with all of them, to be refused.
    using PrefabIndex = std::map<std::string, std::vector<std::filesystem::path>, std::less<>>;

    const PrefabIndex& Index() const;
    const Prefab& LoadOrThrow(std::string_view name);
    std::unique_ptr<Prefab> Parse(const std::string& name, const std::filesystem::path& file);
    std::filesystem::path PrefabFile(std::string_view name) const;
    std::optional<std::filesystem::path> LoggedAsset(
        std::string_view kind, std::string_view folder, std::string_view name,
        std::initializer_list<std::string_view> extensions) const;

    Runtime& m_Runtime;
    std::filesystem::path m_AssetsDir;
    std::filesystem::path m_DisplayRoot;
    FileReader m_Reader;
    mutable std::optional<PrefabIndex> m_Index;
    std::map<std::string, std::unique_ptr<Prefab>, std::less<>> m_Cache;
    // Prefabs being parsed, innermost last: a name met again includes itself.
    std::vector<std::string> m_Loading;
};

}  // namespace engine
