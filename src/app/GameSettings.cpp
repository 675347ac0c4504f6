/*
 * Builds a fresh settings value on each call; a later sorting layer lies in front of earlier ones.
 */
#include "app/GameSettings.h"

namespace app {

engine::AppSettings GameSettings() {
    engine::AppSettings settings;
    settings.folderName = "bladespin";
    settings.windowTitle = "Bladespin";
    settings.sortingLayers = {"Background", "Default", "Monster", "Knife", "Effect", "Foreground"};
    return settings;
}

}  // namespace app
