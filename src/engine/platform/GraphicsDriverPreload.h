#pragma once

namespace engine {

// Starts loading the system's OpenGL libraries (libGL, Mesa's GLX vendor library and its DRI driver,
// which brings LLVM) on a worker thread, while the main thread connects to the display and opens the
// window. Loading them is most of what creating the first GL renderer waits for (tens of milliseconds
// of relocations); the renderer's own load then finds them loaded, or waits on the dynamic linker's lock
// for the rest. Nothing is unloaded. Call once, early, in runs that open a window; a no-op where the
// platform's GL is not Mesa's on Linux (or when the libraries are not there).
void PreloadGraphicsDriver();

}  // namespace engine
