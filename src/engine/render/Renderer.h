#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/diagnostics/FramePhases.h"
#include "engine/render/RasterCache.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SortingLayers.h"

namespace engine {

class Runtime;
class Window;
class ScreenLayer;
class Drawable;
class SpriteMask;
class Camera;
class GameObject;
class Component;

// Draws the scene once per frame: the world through the first active Camera (the default view when the
// scene has none) in sorting order, then the screen layers in their sorting order, then presents.
// Created by the app's driver, on a window or offscreen, and handed to the runtime with SetRenderer.
class Renderer {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    // Drawing passes per frame at most: new sprites, then sizes known only once their SVG is, then the rest.
    static constexpr int kMaxDrawPasses = 3;

    // A software renderer drawing into a surface of the given size: headless runs, tests, screenshots
    // with no display. Needs no video subsystem.
    static std::unique_ptr<Renderer> CreateOffscreen(std::filesystem::path assetsDir,
                                                     int width = kDefaultWidth, int height = kDefaultHeight);
    // An accelerated renderer with vsync on the window; the software renderer when that fails. Sprite
    // rasters persist between runs in `rasterCacheDir` (RasterCache::DefaultDirectory(folder) is the
    // user's cache folder; an empty path keeps nothing). Offscreen renderers keep none unless
    // Context().SetRasterCacheDirectory says.
    static std::unique_ptr<Renderer> CreateForWindow(Window& window, std::filesystem::path assetsDir,
                                                     const std::filesystem::path& rasterCacheDir);

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The render phase of the frame.
    void Render(Runtime& runtime);

    // The last Render's time: collecting and world drawing (Draw), screen layers (Ui), presenting.
    const FramePhaseTimes& LastPhases() const { return m_Phases; }

    // Writes the last frame as a PNG; false (and a log line) when it cannot.
    bool SaveScreenshot(const std::filesystem::path& path);

    RenderContext& Context() { return *m_Context; }
    SortingLayers& Layers() { return m_Layers; }
    bool IsOffscreen() const { return m_Surface != nullptr; }
    // The offscreen target, holding the last presented frame; null on a window.
    SDL_Surface* OffscreenSurface() const { return m_Surface; }
    bool IsAccelerated() const { return m_Accelerated; }
    Vec2 OutputSize() const;
    // The view the last frame used (camera and output size), for input mapping.
    const CameraView& LastView() const { return m_Context->Camera(); }

    // Screen layers that are not scene components (overlays of the driver). Never owned.
    void AddScreenLayer(ScreenLayer* layer);
    void RemoveScreenLayer(ScreenLayer* layer);

private:
    struct WorldItem {
        int layer;
        int order;
        int sequence;
        Drawable* drawable;
    };
    struct LayerItem {
        int order;
        int sequence;
        ScreenLayer* layer;
    };
    // The scene as last collected: while it has not changed, neither has what it draws.
    struct Collected {
        const void* scene = nullptr;
        std::uint64_t hierarchy = 0;
        std::uint64_t live = 0;
        bool operator==(const Collected&) const = default;
    };
    // What a component class is to the renderer.
    enum class Role : std::uint8_t { None, Drawable, ScreenLayer, Mask, Camera };

    Renderer(SDL_Renderer* renderer, SDL_Surface* surface, bool accelerated, std::filesystem::path assetsDir);

    // Walks the scene when its tree or what is live in it changed; otherwise only the sorting keys
    // (which drawing code may change at any time) are read again.
    void Collect(Runtime& runtime);
    void CollectObject(GameObject& object);
    // By the component's class, found once: most components are none of these, and telling so by casts
    // cost most of a frame's drawing.
    Role RoleOf(const Component& component);
    CameraView CurrentView() const;
    // A probe walks the frame for the sprites it needs and draws nothing.
    void DrawFrame(bool probe = false);
    // Draws the frame, again when sprites it asked for had to be made first (a pass collects them, they
    // are made together, the next pass draws them); the last pass makes anything left as it goes.
    void DrawResolvingSprites();
    bool ReadPixels(SDL_Surface* into);

    SDL_Renderer* m_Renderer = nullptr;
    SDL_Surface* m_Surface = nullptr;
    bool m_Accelerated = false;
    std::unique_ptr<RenderContext> m_Context;
    SortingLayers m_Layers;
    Color m_ClearColor{CameraView::kDefaultBackground[0], CameraView::kDefaultBackground[1],
                       CameraView::kDefaultBackground[2]};
    Camera* m_Camera = nullptr;
    int m_Sequence = 0;
    // Reused every frame: the steady frame allocates nothing.
    std::vector<WorldItem> m_World;
    std::vector<LayerItem> m_SceneLayers;
    // The scene's and the external layers of this frame, sorted for drawing.
    std::vector<LayerItem> m_ScreenLayers;
    Collected m_Collected;
    std::vector<ScreenLayer*> m_ExternalLayers;
    std::vector<SpriteMask*> m_Masks;
    std::unordered_map<const std::type_info*, Role> m_Roles;
    FramePhaseTimes m_Phases;
    Runtime* m_LastRuntime = nullptr;
    bool m_HasFrame = false;
};

}  // namespace engine
