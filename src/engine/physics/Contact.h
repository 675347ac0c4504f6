#pragma once

#include <array>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// A physical (solid) contact that began during the last fixed step, as seen from one side. The
// pointers are valid for the duration of the callback only; keep an ObjectRef to hold on to them.
struct Collision {
    // The object of the other collider (a weak point's own object, not the monster that owns its body).
    GameObject* other = nullptr;
    Collider2D* otherCollider = nullptr;
    // The body the other collider belongs to; null for a collider without a body above it.
    Rigidbody2D* otherBody = nullptr;
    // The receiving side's collider and body.
    Collider2D* ownCollider = nullptr;
    Rigidbody2D* ownBody = nullptr;
    // Contact points in world units (one or two).
    std::array<Vec2, 2> points{};
    int pointCount = 0;
    // Unit normal pointing from the other collider towards the own one.
    Vec2 normal{};
    // Velocity of the other side relative to the own side at the contact, in units per second, as the
    // bodies moved when the contact began.
    Vec2 relativeVelocity{};

    bool CompareTag(std::string_view tag) const { return other && other->CompareTag(tag); }
};

// A contact in which at least one of the two colliders is a trigger (sensor).
struct TriggerContact {
    GameObject* other = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* otherBody = nullptr;
    Collider2D* ownCollider = nullptr;
    Rigidbody2D* ownBody = nullptr;

    bool CompareTag(std::string_view tag) const { return other && other->CompareTag(tag); }
};

}  // namespace engine
