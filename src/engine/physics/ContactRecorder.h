#pragma once

#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace engine {

class Collider2D;

// One begin-contact of a fixed step, kept until the contacts are dispatched.
struct ContactEvent {
    ObjectRef<Collider2D> a;
    ObjectRef<Collider2D> b;
    bool trigger = false;
    std::array<Vec2, 2> points{};
    int pointCount = 0;
    // From A towards B.
    Vec2 normal{};
    // Velocity of B minus velocity of A at the contact.
    Vec2 relativeVelocity{};
};

// Gathers Box2D's begin-contact events during a step. It only copies data: nothing may be created or
// destroyed while the world is stepping.
class ContactRecorder final : public b2ContactListener {
public:
    explicit ContactRecorder(std::size_t capacity) { m_Events.reserve(capacity); }

    void BeginContact(b2Contact* contact) override;

    const std::vector<ContactEvent>& Events() const { return m_Events; }
    // Keeps the capacity, so a steady step never allocates.
    void Clear() { m_Events.clear(); }

private:
    std::vector<ContactEvent> m_Events;
};

}  // namespace engine
