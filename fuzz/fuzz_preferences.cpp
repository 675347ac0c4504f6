// A preferences database the game finds in its data folder (copied from another device, damaged, or not
// a database at all): opening it never fails or crashes, a value written can be read back in the same
// session, and the profile loaded from it holds every value in its range.

#include <fstream>
#include <limits>

#include "FuzzRuntime.h"
#include "data/PlayerData.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/platform/TempFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

void CheckProfile(engine::Runtime& runtime) {
    engine::GameObject& holder = runtime.GetScene().CreateObject("PlayerData");
    const PlayerData& profile = holder.AddComponent<PlayerData>();
    fuzz::Require(profile.GameMode() >= 1 && profile.GameMode() <= 7);
    fuzz::Require(profile.Coin() >= 0 && profile.NumberWatchAds() >= 0);
    fuzz::Require(profile.CurrentLevel() >= 1 && profile.Highest_Level() >= 1);
    fuzz::Require(profile.CurrentLevel() < std::numeric_limits<int>::max());
    fuzz::Require(profile.LevelChallengeMode() >= 1 && profile.LevelTutorialMode() >= 0);
    for (const int state : {profile.SoundState(), profile.MusicState(), profile.VibrateState()})
        fuzz::Require(state == PlayerData::kSwitchOn || state == PlayerData::kSwitchOff);
    runtime.GetScene().DestroyImmediate(holder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    engine::Runtime& runtime = fuzz::GameRuntime();
    static const engine::TempFolder folder("bladespin-fuzz-prefs");
    fuzz::EmptyFolder(folder.GetPath());
    const std::filesystem::path path = folder.GetPath() / engine::SqlitePreferences::kFileName;
    std::ofstream(path, std::ios::binary) << fuzz::Text(data, size);
    {
        engine::SqlitePreferences store(path);
        store.GetString("BundleVersion", "");
        const bool had = store.HasKey("Coin");
        store.SetInt("Coin", 7);
        fuzz::Require(store.GetInt("Coin", 0) == 7);
        store.DeleteKey("Coin");
        fuzz::Require(!store.HasKey("Coin") || had);
    }
    // The same file again, as the profile's store.
    fuzz::EmptyFolder(folder.GetPath());
    std::ofstream(path, std::ios::binary) << fuzz::Text(data, size);
    runtime.Platform().preferences = std::make_unique<engine::SqlitePreferences>(path);
    CheckProfile(runtime);
    runtime.Platform().preferences.reset();
    return 0;
}
