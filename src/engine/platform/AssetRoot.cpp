/*
 * Picks the asset folder by probing the disk, with the build-tree folder tried first and also
 * returned when neither candidate exists.
 */
#include "engine/platform/AssetRoot.h"

#include <SDL.h>

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

fs::path AssetRoot::Find(const fs::path& executableDir, const std::string_view installFolder) {
    const fs::path buildTree = executableDir / "assets";
    std::error_code error;
    if (fs::is_directory(buildTree, error)) return buildTree;
    // Normalised as text only, without touching the disk: /opt/x/bin with the folder name game
    // gives /opt/x/share/game.
    const fs::path installed = (executableDir / ".." / "share" / fs::path(installFolder)).lexically_normal();
    if (fs::is_directory(installed, error)) return installed;
    return buildTree;
}

fs::path AssetRoot::ForThisProgram(const std::string_view installFolder) {
    char* base = SDL_GetBasePath();
    // SDL_GetBasePath returns null when it cannot tell; the path copies the text, so the buffer
    // can be freed next.
    const fs::path executableDir = base ? fs::path(base) : fs::path(".");
    SDL_free(base);
    return Find(executableDir, installFolder);
}

}  // namespace engine
