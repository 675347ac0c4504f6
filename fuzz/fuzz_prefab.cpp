// A prefab file: parsed, expanded and, when that succeeds, built into the scene and destroyed again.
// The engine's own components are registered, so authored fields of every engine kind are reached.

#include <fstream>

#include "FuzzRuntime.h"
#include "engine/platform/TempFolder.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    static const engine::TempFolder assets = [] {
        engine::TempFolder folder("bladespin-fuzz-prefab");
        std::filesystem::create_directories(folder.GetPath() / "prefabs");
        std::ofstream(folder.GetPath() / "prefabs" / "Fuzz.json") << "{}";
        return folder;
    }();
    static engine::Runtime& runtime = []() -> engine::Runtime& {
        fuzz::Quiet();
        engine::RuntimeOptions options;
        options.assetsDir = assets.GetPath();
        return *new engine::Runtime(options);
    }();
    const std::string text(fuzz::Text(data, size));
    engine::Resources resources(runtime, assets.GetPath());
    resources.SetFileReader(
        [&text](const std::filesystem::path&) { return std::optional<std::string>(text); });
    if (const engine::Prefab* prefab = resources.LoadPrefab("Fuzz")) {
        if (engine::GameObject* root = resources.Instantiate(*prefab))
            runtime.GetScene().DestroyImmediate(*root);
    }
    return 0;
}
