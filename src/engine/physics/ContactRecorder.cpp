/*
 * Turns each Box2D begin-contact callback into a ContactEvent at the end of the recorder's list.
 * The fixtures' user data leads back to the colliders, and a contact lacking one is dropped.
 * Points, normal and velocity are copied at once, since Box2D may change or free the contact
 * before dispatch.
 */
#include "engine/physics/ContactRecorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/Collider2D.h"

namespace engine {

namespace {

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

Vec2 ToVec(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if (!a || !b) return;

    ContactEvent& e = m_Events.emplace_back();
    e.a = a;
    e.b = b;
    e.trigger = fixtureA->IsSensor() || fixtureB->IsSensor();

    const b2Body* bodyA = fixtureA->GetBody();
    const b2Body* bodyB = fixtureB->GetBody();
    // Sensors have no manifold, so a trigger's velocity is sampled midway between the centres of
    // mass: x 0 and 4 give 2. Solid contacts use their mean point.
    b2Vec2 at = 0.5f * (bodyA->GetWorldCenter() + bodyB->GetWorldCenter());
    if (!e.trigger) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        e.pointCount = contact->GetManifold()->pointCount;
        e.normal = ToVec(manifold.normal);
        b2Vec2 sum(0.0f, 0.0f);
        for (int i = 0; i < e.pointCount; ++i) {
            e.points[i] = ToVec(manifold.points[i]);
            sum += manifold.points[i];
        }
        if (e.pointCount > 0) at = (1.0f / static_cast<float>(e.pointCount)) * sum;
    }
    e.relativeVelocity =
        ToVec(bodyB->GetLinearVelocityFromWorldPoint(at) - bodyA->GetLinearVelocityFromWorldPoint(at));
}

}  // namespace engine
