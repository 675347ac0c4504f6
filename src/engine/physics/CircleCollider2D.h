#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of `radius` (local units, scaled by the larger axis of the object's world scale) centred on
// the offset.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;

    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        Collider2D::DeclareFields(f);
        f.AddSetter("radius", &CircleCollider2D::SetRadius);
    }

    float Radius() const { return m_Radius; }
    void SetRadius(float radius);

protected:
    bool BuildShape(const Affine2& toBody) override;

private:
    float m_Radius = 0.5f;
};

}  // namespace engine
