/*
 * Turns a scene into a presented frame: it gathers drawables, screen layers, masks and a camera
 * from the object tree, sorts them and draws them through the RenderContext. The gathered lists
 * hold raw pointers and are kept between frames for as long as the scene's address and its two
 * version numbers stay the same. Collect has to run before DrawResolvingSprites, which repeats
 * DrawFrame until the sprites it asked for are made. A screenshot on a window runs that same pair
 * again, while an offscreen renderer copies its surface instead.
 */
#include "engine/render/Renderer.h"

#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Window.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// An authored list of sorting layer names replaces the default one.
void LoadSortingLayers(const std::filesystem::path& assetsDir, SortingLayers& layers) {
    const auto path = assetsDir / "render" / "sorting_layers.json";
    std::ifstream in(path);
    // A file that cannot be opened leaves the defaults without a log line. One that does not parse
    // goes on to the error below, because parsing without exceptions yields a discarded value,
    // which is not an array.
    if (!in) return;
    const auto json = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> names;
    if (json.is_array())
        for (const auto& name : json)
            if (name.is_string()) names.push_back(name.get<std::string>());
    // A single entry that is not a string rejects the whole list: ["Back", 3, "Front"] gives 2
    // names against a size of 3. An empty list is refused too.
    if (names.empty() || names.size() != json.size()) {
        spdlog::error("{}: expected a list of sorting layer names; keeping the default layers",
                      path.string());
        return;
    }
    // Set marks the list as authored, so a later SetDefaults leaves it alone.
    layers.Set(std::move(names));
}

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateOffscreen(std::filesystem::path assetsDir, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        spdlog::error("Offscreen surface {}x{} could not be created: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        spdlog::error("Software renderer could not be created: {}", SDL_GetError());
        // A software renderer does not own its target surface, so it is freed by hand here. On
        // success the new Renderer takes over both, and its destructor releases them.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, surface, false, std::move(assetsDir)));
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(Window& window, std::filesystem::path assetsDir,
                                                    const std::filesystem::path& rasterCacheDir) {
    bool accelerated = true;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window.Sdl(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        spdlog::warn("No accelerated renderer ({}); drawing in software", SDL_GetError());
        // Decides the batching set below as well as what IsAccelerated reports.
        accelerated = false;
        renderer = SDL_CreateRenderer(window.Sdl(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        spdlog::error("No renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) spdlog::info("Renderer: {}", info.name);
    auto created =
        std::unique_ptr<Renderer>(new Renderer(renderer, nullptr, accelerated, std::move(assetsDir)));
    created->Context().SetRasterCacheDirectory(rasterCacheDir);
    created->Context().SetBatching(accelerated);
    created->Context().SetWaitForSprites(false);
    return created;
}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface, bool accelerated,
                   std::filesystem::path assetsDir)
    : m_Renderer(renderer), m_Surface(surface), m_Accelerated(accelerated) {
    // Has to come before the context is made, since assetsDir is moved from there.
    LoadSortingLayers(assetsDir, m_Layers);
    m_Context = std::make_unique<RenderContext>(renderer, std::move(assetsDir));
    m_World.reserve(512);
    m_SceneLayers.reserve(32);
    m_ScreenLayers.reserve(32);
    m_Masks.reserve(16);
    m_Roles.reserve(256);
}

Renderer::~Renderer() {
    // The context goes first because SDL_DestroyRenderer frees the renderer's textures, and the
    // context must not touch them after that. The surface goes last, as the software renderer
    // draws into it.
    m_Context.reset();
    SDL_DestroyRenderer(m_Renderer);
    if (m_Surface) SDL_FreeSurface(m_Surface);
}

Vec2 Renderer::OutputSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Renderer::AddScreenLayer(ScreenLayer* layer) {
    if (layer && std::find(m_ExternalLayers.begin(), m_ExternalLayers.end(), layer) == m_ExternalLayers.end())
        m_ExternalLayers.push_back(layer);
}

void Renderer::RemoveScreenLayer(ScreenLayer* layer) {
    std::erase(m_ExternalLayers, layer);
}

void Renderer::Render(Runtime& runtime) {
    m_Phases.Clear();
    // Kept as a bare pointer: on a window SaveScreenshot walks this runtime again, so it must
    // still be alive then.
    m_LastRuntime = &runtime;
    {
        PhaseScope collect(m_Phases, FramePhase::Draw);
        Collect(runtime);
    }
    // Stands outside the timing scopes because it adds its own times to the phases; a scope around
    // it would count them twice.
    DrawResolvingSprites();
    {
        PhaseScope present(m_Phases, FramePhase::Present);
        SDL_RenderPresent(m_Renderer);
    }
    PhaseScope end(m_Phases, FramePhase::Draw);
    m_Context->EndFrame();
    m_HasFrame = true;
}

void Renderer::Collect(Runtime& runtime) {
    const Scene& scene = runtime.GetScene();
    const Collected now{&scene, scene.HierarchyVersion(), scene.LiveVersion()};
    // The first frame always differs, since a default Collected has a null scene. On a match the
    // camera, masks and sequence numbers are reused as they are.
    if (now != m_Collected) {
        m_Collected = now;
        m_World.clear();
        m_SceneLayers.clear();
        m_Masks.clear();
        m_Camera = nullptr;
        m_Sequence = 0;
        for (GameObject* root : runtime.GetScene().Roots())
            if (root->ActiveSelf()) CollectObject(*root);
    } else {
        // DrawFrame has sorted this list in place, so it is no longer in hierarchy order; each
        // item's stored sequence still settles ties by that order.
        for (WorldItem& item : m_World) {
            const DrawOrder order = item.drawable->GetDrawOrder(m_Layers);
            item.layer = order.layer;
            item.order = order.order;
        }
    }
    m_ScreenLayers.clear();
    for (const LayerItem& item : m_SceneLayers)
        m_ScreenLayers.push_back({item.layer->SortingOrder(), item.sequence, item.layer});
    // Counts on from the scene's last number in a local copy, so external layers lose ties to
    // scene layers and m_Sequence stays right for frames that skip the walk. With m_Sequence at
    // 40, two external layers get 40 and 41.
    int sequence = m_Sequence;
    for (ScreenLayer* layer : m_ExternalLayers) m_ScreenLayers.push_back({layer->SortingOrder(), sequence++, layer});
}

// Visits an object's own components before its children, depth first, and numbers drawables and
// layers from one counter. That order breaks sorting ties and decides which camera is found first.
// An inactive child cuts off its whole subtree.
void Renderer::CollectObject(GameObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        Component* c = component.get();
        switch (RoleOf(*c)) {
            case Role::None:
                break;
            case Role::Drawable: {
                auto* drawable = dynamic_cast<Drawable*>(c);
                const DrawOrder order = drawable->GetDrawOrder(m_Layers);
                m_World.push_back({order.layer, order.order, m_Sequence++, drawable});
                break;
            }
            case Role::ScreenLayer: {
                auto* layer = dynamic_cast<ScreenLayer*>(c);
                // The 0 is a placeholder: Collect reads the real SortingOrder each frame as it
                // fills m_ScreenLayers.
                m_SceneLayers.push_back({0, m_Sequence++, layer});
                break;
            }
            case Role::Mask:
                m_Masks.push_back(dynamic_cast<SpriteMask*>(c));
                break;
            case Role::Camera:
                if (!m_Camera) m_Camera = dynamic_cast<Camera*>(c);
                break;
        }
    }
    for (GameObject* child : object.Children())
        if (child->ActiveSelf()) CollectObject(*child);
}

Renderer::Role Renderer::RoleOf(const Component& component) {
    // typeid on a reference to a polymorphic object gives its dynamic type, so each derived class
    // gets its own entry.
    const std::type_info* type = &typeid(component);
    if (const auto it = m_Roles.find(type); it != m_Roles.end()) return it->second;
    Role role = Role::None;
    // The first match wins, so a class that is both a Drawable and a ScreenLayer is only ever
    // drawn as a Drawable.
    if (dynamic_cast<const Drawable*>(&component))
        role = Role::Drawable;
    else if (dynamic_cast<const ScreenLayer*>(&component))
        role = Role::ScreenLayer;
    else if (dynamic_cast<const SpriteMask*>(&component))
        role = Role::Mask;
    else if (dynamic_cast<const Camera*>(&component))
        role = Role::Camera;
    m_Roles.emplace(type, role);
    return role;
}

CameraView Renderer::CurrentView() const {
    const Vec2 output = OutputSize();
    if (m_Camera) return m_Camera->View(output);
    CameraView view;
    view.outputSize = output;
    return view;
}

void Renderer::DrawFrame(bool probe) {
    const std::int64_t started = MonotonicNanos();
    const CameraView view = CurrentView();
    m_Context->BeginFrame(view, probe);
    for (const SpriteMask* mask : m_Masks) m_Context->AddMaskRect(mask->ScreenBounds(view));

    // std::sort is not stable, so the unique sequence number is what keeps items of equal layer
    // and order from swapping between frames.
    std::sort(m_World.begin(), m_World.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    std::sort(m_ScreenLayers.begin(), m_ScreenLayers.end(), [](const LayerItem& a, const LayerItem& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });

    // A probe leaves the target as it is, since nothing would be drawn over the cleared picture.
    if (!probe) {
        const Color clear = m_Camera ? m_Camera->BackgroundColor() : m_ClearColor;
        SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_Renderer, Color::ToByte(clear.r), Color::ToByte(clear.g),
                               Color::ToByte(clear.b), 255);
        SDL_RenderClear(m_Renderer);
    }
    for (const WorldItem& item : m_World) item.drawable->Draw(*m_Context);
    // Flushed before the clock is read and before any layer draws, so batched world quads count as
    // Draw time and stay beneath the screen layers.
    m_Context->FlushBatch();
    const std::int64_t worldDrawn = MonotonicNanos();
    m_Phases.Add(FramePhase::Draw, worldDrawn - started);
    for (const LayerItem& item : m_ScreenLayers) item.layer->Draw(*m_Context);
    m_Context->FlushBatch();
    // Drops any clip left by a layer so it cannot cut into the next pass or frame.
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    m_Phases.Add(FramePhase::Ui, MonotonicNanos() - worldDrawn);
}

void Renderer::DrawResolvingSprites() {
    // A pass that had to wait for sprites is followed by one that only looks for more, drawing nothing,
    // so that the work the GPU does is one frame's whatever the frame had to wait for.
    bool probe = false;
    // The loop ends only after a real pass that missed nothing. If pass 1 misses sprites, pass 2
    // probes. Whether or not the probe misses more, pass 3 draws for real with deferring off,
    // because last clears probe. If pass 1 misses nothing, it is the only pass.
    for (int pass = 1;; ++pass) {
        const bool last = pass == kMaxDrawPasses;
        probe = probe && !last;
        m_Context->SetDeferSprites(!last);
        DrawFrame(probe);
        const std::int64_t resolving = MonotonicNanos();
        const bool missed = m_Context->ResolveDeferredSprites();
        m_Phases.Add(FramePhase::Draw, MonotonicNanos() - resolving);
        if (!missed && !probe) break;
        // After a probe that found nothing missing this turns false, so the next pass draws.
        probe = missed;
    }
    // A frame that ends before the last pass leaves deferring on, so it is switched off here for
    // calls made between frames.
    m_Context->SetDeferSprites(false);
}

// The null rectangle reads the whole output, so the surface must be at least that large; the
// pixels are converted to its own format.
bool Renderer::ReadPixels(SDL_Surface* into) {
    return SDL_RenderReadPixels(m_Renderer, nullptr, into->format->format, into->pixels, into->pitch) == 0;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& path) {
    if (!m_HasFrame || !m_LastRuntime) {
        spdlog::warn("Screenshot {} not written: nothing has been drawn yet", path.string());
        return false;
    }
    const Vec2 size = OutputSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y),
                                                       32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool read = false;
    if (m_Surface) {
        // The software target still holds the presented frame.
        SDL_RenderFlush(m_Renderer);
        // Copies the pixels with their alpha; blending would mix them with the empty surface
        // underneath.
        SDL_SetSurfaceBlendMode(m_Surface, SDL_BLENDMODE_NONE);
        read = SDL_BlitSurface(m_Surface, nullptr, shot, nullptr) == 0;
    } else {
        // A presented back buffer is undefined: draw the same frame again and read it before presenting.
        Collect(*m_LastRuntime);
        DrawResolvingSprites();
        read = ReadPixels(shot);
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Written beside the target and renamed once complete, so a failed save leaves an earlier
    // screenshot at this path untouched.
    const std::filesystem::path temporary = path.string() + ".tmp";
    const bool saved = read && IMG_SavePNG(shot, temporary.string().c_str()) == 0;
    SDL_FreeSurface(shot);
    if (saved) std::filesystem::rename(temporary, path, ec);
    if (!saved || ec) {
        // If the PNG was written, the failure lies in the rename and ec explains it; otherwise the
        // reason comes from SDL.
        spdlog::error("Screenshot {} not written: {}", path.string(), saved ? ec.message() : SDL_GetError());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    spdlog::info("Screenshot written to {}", path.string());
    return true;
}

}  // namespace engine
