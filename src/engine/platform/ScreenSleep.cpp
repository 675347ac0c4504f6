/*
 * Switches SDL's screen saver off or on, provided the video subsystem is running.
 */
#include "engine/platform/ScreenSleep.h"

#include <SDL.h>

namespace engine {

void KeepScreenAwake(const bool awake) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace engine
