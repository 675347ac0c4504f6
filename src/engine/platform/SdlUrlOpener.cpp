/*
 * Hands the address to SDL and logs the outcome; success means the request was accepted, not that
 * a page appeared.
 */
#include "engine/platform/SdlUrlOpener.h"

#include <SDL.h>

#include <spdlog/spdlog.h>

namespace engine {

bool SdlUrlOpener::OnOpen(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        spdlog::error("Cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    spdlog::info("Opened {}", url);
    return true;
}

}  // namespace engine
