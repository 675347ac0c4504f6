// A preferences database the game finds in its data folder (copied from another device, damaged, or not
// a database at all): opening it, reading the profile's keys and writing one never fails or crashes.

#include <fstream>

#include "FuzzRuntime.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/platform/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    static const engine::TempFolder folder("bladespin-fuzz-prefs");
    fuzz::Quiet();
    fuzz::EmptyFolder(folder.GetPath());
    const std::filesystem::path path = folder.GetPath() / engine::SqlitePreferences::kFileName;
    std::ofstream(path, std::ios::binary) << fuzz::Text(data, size);
    engine::SqlitePreferences store(path);
    for (const char* key : {"Coin", "CurrentLevel", "GameMode", "CurrentKnifeId", "LevelBonusMode"})
        store.GetInt(key, 0);
    store.GetString("BundleVersion", "");
    const bool had = store.HasKey("Coin");
    store.SetInt("Coin", 7);
    fuzz::Require(store.GetInt("Coin", 0) == 7);
    store.DeleteKey("Coin");
    fuzz::Require(!store.HasKey("Coin") || had);
    return 0;
}
