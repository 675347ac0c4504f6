#include "engine/physics/CircleCollider2D.h"

#include <box2d/b2_circle_shape.h>

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    m_Radius = radius;
    MarkShapeDirty();
}

bool CircleCollider2D::BuildShape(const Affine2& toBody) {
    // A circle stays a circle: the larger axis of the scale sets its radius.
    const float scale =
        std::max(toBody.ApplyVector({1.0f, 0.0f}).Length(), toBody.ApplyVector({0.0f, 1.0f}).Length());
    const float radius = std::fabs(m_Radius) * scale;
    if (radius < kMinExtent) return false;
    const Vec2 centre = toBody.Apply(Offset());
    b2CircleShape shape;
    shape.m_radius = radius;
    shape.m_p.Set(centre.x, centre.y);
    ApplyShape(shape);
    return true;
}

}  // namespace engine
