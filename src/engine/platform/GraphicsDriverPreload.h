#pragma once

#include <thread>
#include <utility>

namespace engine {

// Loads the system's OpenGL libraries (libGL, Mesa's GLX vendor library and its DRI driver, which brings
// LLVM) on a worker thread, while the main thread connects to the display and opens the window. Loading
// them is most of what creating the first GL renderer waits for (tens of milliseconds of relocations);
// the renderer's own load then finds them loaded, or waits on the dynamic linker's lock for the rest.
// Nothing is unloaded. Start it once, early, in runs that open a window; it does nothing where the
// platform's GL is not Mesa's on Linux (or when the libraries are not there).
class GraphicsDriverPreload {
public:
    static GraphicsDriverPreload Start();

    GraphicsDriverPreload() = default;
    GraphicsDriverPreload(GraphicsDriverPreload&& other) noexcept
        : m_Loader(std::move(other.m_Loader)), m_Events(std::exchange(other.m_Events, false)) {}
    GraphicsDriverPreload& operator=(GraphicsDriverPreload&&) = delete;
    // Waits for the load to end (long over once a renderer exists).
    ~GraphicsDriverPreload();

private:
    std::thread m_Loader;
    // SDL's event subsystem, started first (see Start) and stopped with the handle.
    bool m_Events = false;
};

}  // namespace engine
