#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` (local units, scaled by the object's world scale) centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;

    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        Collider2D::DeclareFields(f);
        f.AddSetter("size", &BoxCollider2D::SetSize);
    }

    Vec2 Size() const { return m_Size; }
    void SetSize(Vec2 size);

protected:
    bool BuildShape(const Affine2& toBody) override;

private:
    Vec2 m_Size{1.0f, 1.0f};
};

}  // namespace engine
