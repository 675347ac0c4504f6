#pragma once

#include "engine/render/CameraView.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {

// A rectangular mask in world space: `size` world units (times the object's scale) centred on the
// object's position plus `offset`. Sprites whose mask interaction is VisibleInsideMask show only inside
// the active masks, VisibleOutsideMask only outside them. Masks are axis aligned: the object's rotation
// is ignored, as screen clip rectangles cannot turn.
class SpriteMask : public Component {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("size", &SpriteMask::m_Size).Add("offset", &SpriteMask::m_Offset);
    }

    Vec2 Size() const { return m_Size; }
    void SetSize(Vec2 size) { m_Size = size; }
    Vec2 Offset() const { return m_Offset; }
    void SetOffset(Vec2 offset) { m_Offset = offset; }

    ScreenRect ScreenBounds(const CameraView& view) const;

private:
    Vec2 m_Size{1.0f, 1.0f};
    Vec2 m_Offset;
};

}  // namespace engine
