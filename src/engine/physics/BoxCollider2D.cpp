/*
 * Turns a box's size and offset into a four-cornered Box2D polygon in the space of its body, or
 * reports that it is too small to have a shape.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/b2_polygon_shape.h>

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    m_Size = size;
    MarkShapeDirty();
}

bool BoxCollider2D::BuildShape(const Affine2& toBody) {
    // The box's edges as the body sees them; a rotated, unevenly scaled parent makes a parallelogram.
    const Vec2 edgeX = toBody.ApplyVector({m_Size.x, 0.0f});
    const Vec2 edgeY = toBody.ApplyVector({0.0f, m_Size.y});
    // The cross product of the edges is the parallelogram's area. It catches a shear that lays two
    // long edges almost along one line, which the length tests miss.
    const float area = std::fabs(edgeX.x * edgeY.y - edgeX.y * edgeY.x);
    if (edgeX.Length() < kMinExtent || edgeY.Length() < kMinExtent || area < kMinExtent * kMinExtent)
        return false;
    const Vec2 half = m_Size * 0.5f;
    const Vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    b2Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = toBody.Apply(Offset() + local[i]);
        corners[i].Set(p.x, p.y);
    }
    b2PolygonShape shape;
    shape.Set(corners, 4);
    ApplyShape(shape);
    return true;
}

}  // namespace engine
