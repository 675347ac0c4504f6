#pragma once

#include <memory>

#include "engine/platform/AppVersion.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/SaveHealth.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

// The platform services the game runs on, owned in one place by the application.
struct PlatformServices {
    // Only the test set owns a folder; declared first so it goes last, after the store has closed.
    std::unique_ptr<TempFolder> ownedFolder;
    DataFolder dataFolder;
    AppVersion version;
    // How the saves of this session went; declared before the stores that report to it.
    std::unique_ptr<SaveHealth> saveHealth = std::make_unique<SaveHealth>();
    std::unique_ptr<IPreferences> preferences;
    std::unique_ptr<IHaptics> haptics;
    std::unique_ptr<IReachability> reachability;
    std::unique_ptr<IUrlOpener> urlOpener;

    // The real services: SQLite preferences in the folder, controller rumble, the system's network view,
    // SDL's URL opening and the build's version.
    static PlatformServices CreateDefault(const DataFolder& dataFolder);

    // Test doubles: preferences in memory, recorded haptics and addresses, a network that is reachable
    // until told otherwise, the build's version, and a fresh temporary data folder removed with the set.
    static PlatformServices CreateForTests();
};

}  // namespace engine
