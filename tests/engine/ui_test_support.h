#pragma once

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/RenderContext.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::uitest {

struct RectSpec {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100.0f, 100.0f};
};

// A runtime with a screen of a chosen size and helpers to build canvases and rects in code.
class UiFixture {
public:
    UiFixture() { SetScreen(1080, 1920); }

    void SetScreen(float width, float height) {
        CameraView view;
        view.outputSize = {width, height};
        rt.Input().SetView(view);
    }

    GameObject& MakeCanvas(const std::string& name, int order = 0, float match = 0.0f) {
        GameObject& object = scene.CreateObject(name);
        object.AddComponent<RectTransform>();
        object.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(match);
        object.AddComponent<Canvas>().SetSortingOrder(order);
        return object;
    }

    GameObject& MakeRect(const std::string& name, GameObject& parent, const RectSpec& spec = {}) {
        GameObject& object = scene.CreateObject(name, &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(spec.anchorMin, spec.anchorMax);
        rect.SetPivot(spec.pivot);
        rect.SetSizeDelta(spec.size);
        rect.SetAnchoredPosition(spec.position);
        return object;
    }

    static RectTransform& Rect(GameObject& object) { return *object.GetComponent<RectTransform>(); }

    // Screen pixels of a point given in the root canvas's space (origin at the centre, y up).
    Vec2 Screen(GameObject& canvas, Vec2 canvasPoint) {
        return canvas.GetComponent<Canvas>()->CanvasToScreenPoint(canvasPoint);
    }

    void Frame() { rt.Frame(kFrameSeconds); }

    // A finger going down at `from` (screen pixels), moving to `to` over `seconds` with one move a frame,
    // and going up there; the frames run until the up has been delivered.
    void Swipe(Vec2 from, Vec2 to, float seconds, int pointerId = 1) {
        input.QueuePointerDown(pointerId, from);
        Frame();
        for (float elapsed = kFrameSeconds;; elapsed += kFrameSeconds) {
            const float t = seconds > 0.0f ? std::min(1.0f, elapsed / seconds) : 1.0f;
            input.QueuePointerMove(pointerId, Lerp(from, to, t));
            if (t >= 1.0f) input.QueuePointerUp(pointerId, to);
            Frame();
            if (t >= 1.0f) return;
        }
    }
    // A swipe from the centre of a UI object by (dx, dy) units of its canvas (y up).
    void SwipeObject(GameObject& object, Vec2 delta, float seconds) {
        RectTransform& rect = Rect(object);
        const float sf = rect.RootCanvas()->ScaleFactor();
        const Vec2 from = rect.ScreenCenter();
        Swipe(from, from + Vec2{delta.x * sf, -delta.y * sf}, seconds);
    }
    // Down and up at the centre of a UI object, delivered in one frame.
    void TapObject(GameObject& object) {
        const Vec2 centre = Rect(object).ScreenCenter();
        input.QueuePointerDown(1, centre);
        input.QueuePointerUp(1, centre);
        Frame();
    }

    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    Runtime rt{{}};
    Scene& scene = rt.GetScene();
    InputSystem& input = rt.Input();
};

// An offscreen software renderer and a render context on it, for drawing canvases in tests.
class SoftwareTarget {
public:
    SoftwareTarget(int width, int height) : m_Width(width), m_Height(height) {
        m_Surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        m_Renderer = SDL_CreateSoftwareRenderer(m_Surface);
        m_Context = std::make_unique<RenderContext>(m_Renderer, BLADESPIN_ASSETS);
    }
    ~SoftwareTarget() {
        m_Context.reset();
        if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
        if (m_Surface) SDL_FreeSurface(m_Surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    bool Ready() const { return m_Renderer != nullptr; }
    RenderContext& Context() { return *m_Context; }
    SDL_Surface* Surface() const { return m_Surface; }

    // One frame: clear to `background`, then draw the canvases given.
    template <class... Canvases>
    void DrawFrame(Color background, Canvases&... canvases) {
        CameraView view;
        view.outputSize = {static_cast<float>(m_Width), static_cast<float>(m_Height)};
        m_Context->BeginFrame(view);
        SDL_SetRenderDrawColor(m_Renderer, Color::ToByte(background.r), Color::ToByte(background.g),
                               Color::ToByte(background.b), 255);
        SDL_RenderClear(m_Renderer);
        (canvases.Draw(*m_Context), ...);
        m_Context->EndFrame();
    }

    // Red, green, blue, alpha bytes of one pixel.
    SDL_Color Pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(m_Surface->pixels) + y * m_Surface->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    int m_Width;
    int m_Height;
    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    std::unique_ptr<RenderContext> m_Context;
};

}  // namespace engine::uitest
