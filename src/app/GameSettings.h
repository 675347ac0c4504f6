#pragma once

#include "engine/runtime/AppSettings.h"

namespace app {

// The game's names as the engine is told them: the data and cache folder, the window title and the
// world's sorting layers, back to front.
engine::AppSettings GameSettings();

}  // namespace app
