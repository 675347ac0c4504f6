/*
 * Builds the full set of services, either the real ones over a given data folder or the test
 * doubles over a temporary one. Both return an aggregate whose initialisers must follow the
 * declaration order of the struct, which also fixes the reverse order of destruction.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/platform/FixedReachability.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/SdlHaptics.h"
#include "engine/platform/SdlUrlOpener.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/platform/SystemReachability.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserHaptics.h"
#include "engine/platform/web/BrowserReachability.h"
#endif

namespace engine {

PlatformServices PlatformServices::CreateDefault(const DataFolder& dataFolder) {
    auto health = std::make_unique<SaveHealth>();
    // The store gets a plain pointer to the health record. Moving the unique_ptr below leaves that
    // object where it is, so the pointer stays valid, and the record outlives the store because it
    // is declared earlier.
    auto preferences = SqlitePreferences::OpenIn(dataFolder, health.get());
    return PlatformServices{
        .ownedFolder = nullptr,
        .dataFolder = dataFolder,
        .version = AppVersion::FromBuild(),
        .saveHealth = std::move(health),
        .preferences = std::move(preferences),
#ifdef __EMSCRIPTEN__
        .haptics = std::make_unique<BrowserHaptics>(),
        .reachability = MakeBrowserReachability(),
#else
        .haptics = std::make_unique<SdlHaptics>(),
        .reachability = std::make_unique<SystemReachability>(),
#endif
        .urlOpener = std::make_unique<SdlUrlOpener>(),
    };
}

PlatformServices PlatformServices::CreateForTests() {
    auto folder = std::make_unique<TempFolder>("engine-test");
    // The path is read before folder is moved into the result and becomes null.
    DataFolder dataFolder(folder->GetPath());
    return PlatformServices{
        .ownedFolder = std::move(folder),
        .dataFolder = std::move(dataFolder),
        .version = AppVersion::FromBuild(),
        .saveHealth = std::make_unique<SaveHealth>(),
        .preferences = std::make_unique<MemoryPreferences>(),
        .haptics = std::make_unique<RecordingHaptics>(),
        .reachability = std::make_unique<FixedReachability>(true),
        .urlOpener = std::make_unique<RecordingUrlOpener>(),
    };
}

}  // namespace engine
