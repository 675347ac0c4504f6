/*
 * Ties a collider to a Box2D fixture, either on the body of the closest enabled Rigidbody2D at or
 * above its object or on a static body of its own. OnEnable registers with the world and
 * SyncBinding chooses the body; SyncShape then works out the pose relative to it and calls the
 * subclass's BuildShape, which hands its shape to ApplyShape. Setters keep their value in the
 * member, so it also reaches a fixture made later. OnDisable takes everything down through Unbind.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Below this the pose relative to the body counts as unchanged (rounding of a turning parent chain).
constexpr float kPoseTolerance = 1e-5f;

bool NearlyEqual(float a, float b, float scale) {
    return std::fabs(a - b) <= kPoseTolerance * scale;
}

bool NearlyEqual(const Affine2& p, const Affine2& q) {
    // Rounding error grows with distance, so the translation's tolerance does too: at an offset of
    // 99 the reach is 100 and differences up to 0.001 pass.
    const float reach = 1.0f + std::max(std::fabs(p.tx), std::fabs(p.ty));
    return NearlyEqual(p.a, q.a, 1.0f) && NearlyEqual(p.b, q.b, 1.0f) && NearlyEqual(p.c, q.c, 1.0f) &&
           NearlyEqual(p.d, q.d, 1.0f) && NearlyEqual(p.tx, q.tx, reach) && NearlyEqual(p.ty, q.ty, reach);
}

}  // namespace

Collider2D::~Collider2D() {
    // Reached with a live world only when the scene was dropped without its hooks.
    if (!m_World) return;
    Unbind();
    m_World->RemoveCollider(*this);
}

void Collider2D::OnEnable() {
    m_World = &GetRuntime().Physics();
    m_World->AddCollider(*this);
    SyncBinding();
}

void Collider2D::OnDisable() {
    if (!m_World) return;
    // Must come before m_World is cleared, since Unbind destroys the collider's own body through
    // it.
    Unbind();
    m_World->RemoveCollider(*this);
    m_World = nullptr;
}

void Collider2D::SetIsTrigger(bool trigger) {
    m_IsTrigger = trigger;
    if (m_Fixture) m_Fixture->SetSensor(trigger);
}

void Collider2D::SetOffset(Vec2 offset) {
    m_Offset = offset;
    MarkShapeDirty();
}

void Collider2D::SetFriction(float friction) {
    m_Friction = std::max(friction, 0.0f);
    if (m_Fixture) m_Fixture->SetFriction(m_Friction);
}

void Collider2D::SetRestitution(float restitution) {
    m_Restitution = std::max(restitution, 0.0f);
    if (m_Fixture) m_Fixture->SetRestitution(m_Restitution);
}

void Collider2D::SetDensity(float density) {
    m_Density = std::max(density, 0.0f);
    if (!m_Fixture) return;
    m_Fixture->SetDensity(m_Density);
    // Box2D does not recompute a body's mass when a fixture's density changes, so the owner has to
    // be told.
    ShapesChanged();
}

void Collider2D::MarkShapeDirty() {
    m_ShapeDirty = true;
    SyncShape();
}

Rigidbody2D* Collider2D::FindOwner() const {
    // The search starts at the collider's own object; a body that is disabled or inactive is
    // passed over and the walk goes on upwards.
    for (const GameObject* o = &GetGameObject(); o; o = o->Parent()) {
        Rigidbody2D* body = o->GetComponent<Rigidbody2D>();
        if (body && body->Enabled() && o->ActiveInHierarchy()) return body;
    }
    return nullptr;
}

void Collider2D::SyncBinding() {
    if (!m_World) return;
    Rigidbody2D* owner = FindOwner();
    // A null owner means either a static body of its own or no binding yet, so m_Bound has to tell
    // the two apart.
    if (m_Bound && owner == m_Owner) return;
    Unbind();
    if (owner) {
        // A body that is switching on in the same activation adopts its colliders once it exists.
        if (!owner->m_Body) return;
        m_Owner = owner;
    } else {
        const Transform& t = GetTransform();
        // Remembered so that PushStaticPose can tell when the object has moved away from the pose
        // given to the body.
        m_SyncedPosition = t.Position().XY();
        m_SyncedRotation = t.Rotation();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {m_SyncedPosition.x, m_SyncedPosition.y};
        def.angle = m_SyncedRotation * kDegToRad;
        m_OwnBody = m_World->m_World->CreateBody(&def);
    }
    m_Bound = true;
    // Unbinding removed the fixture, so the shape must be built even if the relative pose matches
    // the last one.
    m_ShapeDirty = true;
    SyncShape();
}

void Collider2D::SyncShape() {
    if (!m_Bound) return;
    const Affine2 toBody = ObjectToBody();
    if (!m_ShapeDirty && NearlyEqual(toBody, m_ToBody)) return;
    // Stored even when no shape results, so a collapsed collider is tried again only once its pose
    // changes or it is marked dirty.
    m_ToBody = toBody;
    m_ShapeDirty = false;
    // No area at this scale (an object scaled to 0 for its entrance): out of all contacts until it grows.
    if (!BuildShape(toBody)) DestroyFixture();
}

Affine2 Collider2D::ObjectToBody() const {
    const Transform& frame = m_Owner ? m_Owner->GetTransform() : GetTransform();
    // Box2D bodies have no scale, so the frame is built with scale 1 and the object's scale ends
    // up in the shape. With an unrotated body at x = 10 and a collider at x = 13 scaled by 2, a
    // local x of 0.5 lands at 3 + 2 * 0.5 = 4.
    const Affine2 bodyPose = Affine2::FromTRS(frame.Position().XY(), frame.Rotation(), {1.0f, 1.0f});
    return bodyPose.Inverse() * GetTransform().LocalToWorld();
}

b2Body* Collider2D::TargetBody() const {
    return m_Owner ? m_Owner->m_Body : m_OwnBody;
}

void Collider2D::ApplyShape(const b2Shape& shape) {
    b2Body* body = TargetBody();
    if (!body) return;
    if (!m_Fixture) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = m_Density;
        def.friction = m_Friction;
        def.restitution = m_Restitution;
        def.isSensor = m_IsTrigger;
        // The fixture carries this collider's address, so it must be destroyed before the collider
        // is.
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        m_Fixture = body->CreateFixture(&def);
    } else {
        // Reshaped in place, so a contact under way goes on instead of beginning again.
        b2Shape* live = m_Fixture->GetShape();
        if (shape.GetType() == b2Shape::e_polygon)
            *static_cast<b2PolygonShape*>(live) = static_cast<const b2PolygonShape&>(shape);
        else if (shape.GetType() == b2Shape::e_circle)
            *static_cast<b2CircleShape*>(live) = static_cast<const b2CircleShape&>(shape);
        // Putting the body at its own pose refreshes the broad-phase bounds of its shapes.
        body->SetTransform(body->GetPosition(), body->GetAngle());
    }
    ShapesChanged();
}

void Collider2D::ShapesChanged() {
    // Only an owner's mass depends on its colliders; the collider's own body is static.
    if (m_Owner) m_Owner->ApplyMass();
}

void Collider2D::PushStaticPose() {
    // A collider with an owner has no body of its own and moves with the owner's.
    if (!m_OwnBody) return;
    const Transform& t = GetTransform();
    const Vec2 position = t.Position().XY();
    const float rotation = t.Rotation();
    // An exact match skips SetTransform, so a collider at rest costs no broad-phase update.
    if (position == m_SyncedPosition && rotation == m_SyncedRotation) return;
    m_OwnBody->SetTransform({position.x, position.y}, rotation * kDegToRad);
    m_SyncedPosition = position;
    m_SyncedRotation = rotation;
}

void Collider2D::DestroyFixture() {
    if (!m_Fixture) return;
    // Asks the fixture for its body, which must therefore still exist: Box2D frees a body's
    // fixtures along with it.
    m_Fixture->GetBody()->DestroyFixture(m_Fixture);
    m_Fixture = nullptr;
    ShapesChanged();
}

void Collider2D::Unbind() {
    // Comes first, while m_Owner is still set, so the owner's mass is worked out again without
    // this shape.
    DestroyFixture();
    if (m_OwnBody) {
        m_World->m_World->DestroyBody(m_OwnBody);
        m_OwnBody = nullptr;
    }
    m_Owner = nullptr;
    m_Bound = false;
}

}  // namespace engine
