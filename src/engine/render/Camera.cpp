/*
 * Converts between world units and output pixels by building a fresh CameraView on each call from
 * the object's position, the view height and the output size, so a moved camera or resized output
 * takes effect at once.
 */
#include "engine/render/Camera.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace engine {

CameraView Camera::View(Vec2 outputSize) const {
    CameraView view;
    view.center = GetTransform().Position().XY();
    view.viewHeight = m_ViewHeight;
    view.outputSize = outputSize;
    return view;
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    return View(OutputSize()).WorldToScreen(world);
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    return View(OutputSize()).ScreenToWorld(screen);
}

Vec2 Camera::OutputSize() const {
    if (Renderer* renderer = GetRuntime().GetRenderer()) return renderer->OutputSize();
    return {static_cast<float>(Renderer::kDefaultWidth), static_cast<float>(Renderer::kDefaultHeight)};
}

}  // namespace engine
