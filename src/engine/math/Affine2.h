/*
 * Builds 2D transforms from translation, rotation and scale, then composes, inverts and applies
 * them. In a product the right-hand transform acts first, so parent * child takes the child's
 * local points into the space the parent maps to.
 */
#pragma once

#include "engine/math/Vec.h"

namespace engine {

// 2D affine transform: [a c tx; b d ty]. Maps local points into the parent's space.
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    // Scale acts first, then rotation, then translation.
    static Affine2 FromTRS(Vec2 t, float degrees, Vec2 s) {
        const float r = degrees * kDegToRad;
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }

    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves the translation out, as fits edges and directions rather than positions.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }

    Affine2 Inverse() const {
        const float det = Determinant();
        // A transform flattened by a zero scale has no inverse; the identity comes back instead,
        // so callers that care must test the determinant.
        if (det == 0.0f) return {};
        const float inv = 1.0f / det;
        const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace engine
