#pragma once

#include "engine/math/Color.h"
#include "engine/render/CameraView.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {

// The orthographic camera: shows `viewHeight` world units of height centred on its object's position;
// the width follows the output's aspect. The renderer draws through the first active camera in
// hierarchy order (the default view at the origin when there is none) and clears to its background.
class Camera : public Component {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("viewHeight", &Camera::m_ViewHeight).Add("backgroundColor", &Camera::m_BackgroundColor);
    }

    float ViewHeight() const { return m_ViewHeight; }
    void SetViewHeight(float height) { m_ViewHeight = height; }
    const Color& BackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const Color& color) { m_BackgroundColor = color; }

    // The camera's view onto an output of this many pixels.
    CameraView View(Vec2 outputSize) const;
    // Conversions on the renderer's current output (540 x 960 when the runtime has no renderer).
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;

private:
    Vec2 OutputSize() const;

    float m_ViewHeight = CameraView::kDefaultViewHeight;
    Color m_BackgroundColor{CameraView::kDefaultBackground[0], CameraView::kDefaultBackground[1],
                            CameraView::kDefaultBackground[2]};
};

}  // namespace engine
