#include "engine/render/Window.h"

#include <spdlog/spdlog.h>

namespace engine {

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        spdlog::error("No display: {}", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const auto create = [&options](Uint32 windowFlags) {
        return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, windowFlags);
    };
    SDL_Window* window = nullptr;
#if defined(__linux__) && !defined(__ANDROID__)
    // The accelerated renderer here is SDL's OpenGL one, which replaces a window made without GL by a
    // new one (destroyed, made and mapped again, a round trip to the display) before drawing. A video
    // driver without OpenGL gets a plain window, and the renderer draws in software.
    window = create(flags | SDL_WINDOW_OPENGL);
#endif
    if (!window) window = create(flags);
    if (!window) {
        spdlog::error("Window could not be created: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    return std::unique_ptr<Window>(new Window(window));
}

Window::~Window() {
    SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(m_Window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        spdlog::warn("Full screen could not be {}: {}", fullscreen ? "entered" : "left", SDL_GetError());
}

Vec2 Window::PointSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(m_Window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::PixelSize() const {
    int w = 0;
    int h = 0;
    if (SDL_Renderer* renderer = SDL_GetRenderer(m_Window))
        SDL_GetRendererOutputSize(renderer, &w, &h);
    else
        SDL_GetWindowSizeInPixels(m_Window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::PointToPixels(Vec2 point) const {
    const Vec2 points = PointSize();
    const Vec2 pixels = PixelSize();
    if (points.x <= 0.0f || points.y <= 0.0f) return point;
    return {point.x * pixels.x / points.x, point.y * pixels.y / points.y};
}

bool Window::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != Id()) return false;
    // The renderer reads the output size every frame, so a resize needs no further work here.
    return event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
           event.window.event == SDL_WINDOWEVENT_RESIZED;
}

}  // namespace engine
