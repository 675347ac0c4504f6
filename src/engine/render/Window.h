#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/math/Vec.h"

namespace engine {

struct WindowOptions {
    std::string title;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
};

// The application's window: resizable, high-DPI aware (the renderer draws at the real pixel size), with a
// full-screen toggle (desktop full screen, so no video mode change). Owns SDL's video subsystem while
// it lives.
class Window {
public:
    // Null (and a log line) when no display is available.
    static std::unique_ptr<Window> Create(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Sdl() const { return m_Window; }
    Uint32 Id() const { return SDL_GetWindowID(m_Window); }

    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

    // Size in window coordinates (what mouse and touch events report) and in drawable pixels.
    Vec2 PointSize() const;
    Vec2 PixelSize() const;
    // Maps a point of a mouse event to output pixels.
    Vec2 PointToPixels(Vec2 point) const;

    // Keeps track of resizes; true when the event was a size change of this window.
    bool HandleEvent(const SDL_Event& event);

private:
    explicit Window(SDL_Window* window) : m_Window(window) {}

    SDL_Window* m_Window;
};

}  // namespace engine
