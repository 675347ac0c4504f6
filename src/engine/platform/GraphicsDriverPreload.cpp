#include "engine/platform/GraphicsDriverPreload.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <string>
#endif

namespace engine {

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)

namespace {

// The folder libGL was loaded from, where Mesa keeps "dri/" (its loader's default search folder).
std::string FolderOf(void* library) {
    link_map* map = nullptr;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
    const std::string path = map->l_name;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

void LoadDriver() {
    // The flags the loaders use, so that their own dlopen finds the same objects with nothing left to do.
    void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!gl) return;
    dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
    // Mesa's DRI drivers are one library under many names (the dynamic linker knows a file it loaded by
    // its identity, whatever the name): the software one's name loads the one any display will use.
    // LIBGL_DRIVERS_PATH, when set, is where Mesa looks instead.
    const char* configured = std::getenv("LIBGL_DRIVERS_PATH");
    const std::string folder = configured && *configured ? std::string(configured) : FolderOf(gl) + "/dri";
    if (folder.find(':') == std::string::npos && folder != "/dri")
        dlopen((folder + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
}

}  // namespace

GraphicsDriverPreload GraphicsDriverPreload::Start() {
    GraphicsDriverPreload preload;
    // SDL loads libdbus and connects to the session's bus when its first subsystem starts. Done here,
    // before the worker holds the dynamic linker's lock for tens of milliseconds, the video start-up
    // that follows loads nothing and never waits for it.
    preload.m_Events = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    preload.m_Loader = std::thread(LoadDriver);
    return preload;
}

#else

GraphicsDriverPreload GraphicsDriverPreload::Start() {
    return {};
}

#endif

GraphicsDriverPreload::~GraphicsDriverPreload() {
    if (m_Loader.joinable()) m_Loader.join();
    if (m_Events) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace engine
