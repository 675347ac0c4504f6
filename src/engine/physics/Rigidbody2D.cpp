/*
 * Keeps a Box2D body in step with its object's transform and the component's stored settings.
 * Setters store the value first and touch the body only if it exists, so they work on an inactive
 * object and CreateBody picks the values up later. In a fixed step PhysicsWorld calls PushPose
 * before stepping and PullPose after; the synced pose they share tells a transform moved from
 * elsewhere from one the simulation wrote.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

b2BodyType ToBox2D(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Reached with a live world only when the scene was dropped without its hooks.
    if (!m_World) return;
    DestroyBody();
    m_World->RemoveBody(*this);
}

// The body is created before the colliders are adopted, since they bind to it, and the mass comes
// last because it depends on their shapes.
void Rigidbody2D::OnEnable() {
    m_World = &GetRuntime().Physics();
    m_World->AddBody(*this);
    CreateBody();
    m_World->AdoptColliders(*this);
    ApplyMass();
}

void Rigidbody2D::OnDisable() {
    if (!m_World) return;
    if (m_Body) {
        // While the body lives it holds the current velocities, so they are saved before it goes;
        // CreateBody restores them on the next enable.
        const b2Vec2 v = m_Body->GetLinearVelocity();
        m_Velocity = {v.x, v.y};
        m_AngularVelocity = m_Body->GetAngularVelocity() * kRadToDeg;
    }
    DestroyBody();
    m_World->RemoveBody(*this);
    // A null world makes the destructor return early instead of cleaning up a second time.
    m_World = nullptr;
}

void Rigidbody2D::CreateBody() {
    const Transform& t = GetTransform();
    // Recording the starting pose keeps the next PushPose from moving the body needlessly.
    m_SyncedPosition = t.Position().XY();
    m_SyncedRotation = t.Rotation();
    b2BodyDef def;
    def.type = ToBox2D(m_Type);
    def.position = {m_SyncedPosition.x, m_SyncedPosition.y};
    def.angle = m_SyncedRotation * kDegToRad;
    def.linearVelocity = {m_Velocity.x, m_Velocity.y};
    def.angularVelocity = m_AngularVelocity * kDegToRad;
    def.linearDamping = m_LinearDrag;
    def.angularDamping = m_AngularDrag;
    def.fixedRotation = m_FreezeRotation;
    def.bullet = m_Continuous;
    def.enabled = m_Simulated;
    def.gravityScale = m_GravityScale;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_Body = m_World->m_World->CreateBody(&def);
}

void Rigidbody2D::DestroyBody() {
    if (!m_Body) return;
    // Box2D frees a body's fixtures along with it, so the colliders have to let go first.
    m_World->ReleaseColliders(*this);
    m_World->m_World->DestroyBody(m_Body);
    m_Body = nullptr;
}

// The reset comes first so that the authored mass scales figures taken from the shapes, not those
// of an earlier call. GetMassData gives inertia about the body origin, so it is moved to the
// centre of mass, scaled and moved back. With shape mass 2, centre at distance 1 and inertia 5,
// the central part is 5 - 2 = 3; an authored mass of 4 doubles it to 6 and stores 6 + 4 = 10.
void Rigidbody2D::ApplyMass() {
    if (!m_Body || m_Body->GetType() != b2_dynamicBody) return;
    m_Body->ResetMassData();
    if (m_Mass <= 0.0f) return;
    // Keep the shapes' centre and inertia distribution, scaled to the authored mass.
    b2MassData data;
    m_Body->GetMassData(&data);
    const float offsetSquared = b2Dot(data.center, data.center);
    const float centralInertia = data.I - data.mass * offsetSquared;
    const float scaled = data.mass > 0.0f ? centralInertia * (m_Mass / data.mass) : 0.0f;
    data.mass = m_Mass;
    // With no central inertia, as on a frozen body, 0 makes SetMassData skip its inertia setup,
    // which asserts a positive value about the centre.
    data.I = scaled > 0.0f ? scaled + m_Mass * offsetSquared : 0.0f;
    m_Body->SetMassData(&data);
}

void Rigidbody2D::SetType(BodyType type) {
    m_Type = type;
    if (!m_Body) return;
    m_Body->SetType(ToBox2D(type));
    // Box2D recomputes the mass from the densities on a type change, so the authored mass is
    // applied again.
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_GravityScale = scale;
    if (m_Body) m_Body->SetGravityScale(scale);
}

Vec2 Rigidbody2D::Velocity() const {
    if (!m_Body) return m_Velocity;
    const b2Vec2 v = m_Body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    m_Velocity = velocity;
    if (m_Body) m_Body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::AngularVelocity() const {
    return m_Body ? m_Body->GetAngularVelocity() * kRadToDeg : m_AngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // Box2D would still turn a fixed-rotation body by a velocity set from outside.
    m_AngularVelocity = m_FreezeRotation ? 0.0f : degreesPerSecond;
    if (m_Body) m_Body->SetAngularVelocity(m_AngularVelocity * kDegToRad);
}

void Rigidbody2D::SetFreezeRotation(bool frozen) {
    m_FreezeRotation = frozen;
    if (frozen) m_AngularVelocity = 0.0f;
    if (!m_Body) return;
    m_Body->SetFixedRotation(frozen);
    ApplyMass();
}

void Rigidbody2D::SetContinuous(bool continuous) {
    m_Continuous = continuous;
    if (m_Body) m_Body->SetBullet(continuous);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    m_Simulated = simulated;
    if (m_Body) m_Body->SetEnabled(simulated);
}

void Rigidbody2D::SetMass(float mass) {
    // A negative mass becomes 0, which selects the density-based mass in ApplyMass.
    m_Mass = std::max(mass, 0.0f);
    ApplyMass();
}

float Rigidbody2D::Mass() const {
    return m_Body ? m_Body->GetMass() : m_Mass;
}

void Rigidbody2D::SetLinearDrag(float drag) {
    m_LinearDrag = std::max(drag, 0.0f);
    if (m_Body) m_Body->SetLinearDamping(m_LinearDrag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    m_AngularDrag = std::max(drag, 0.0f);
    if (m_Body) m_Body->SetAngularDamping(m_AngularDrag);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (m_Body && m_Body->GetType() == b2_dynamicBody)
        m_Body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void Rigidbody2D::AddForce(Vec2 force) {
    if (m_Body && m_Body->GetType() == b2_dynamicBody) m_Body->ApplyForceToCenter({force.x, force.y}, true);
}

Vec2 Rigidbody2D::Position() const {
    if (!m_Body) return GetTransform().Position().XY();
    const b2Vec2 p = m_Body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
    return m_Body ? m_Body->GetAngle() * kRadToDeg : GetTransform().Rotation();
}

bool Rigidbody2D::IsAwake() const {
    return m_Body && m_Body->IsAwake();
}

void Rigidbody2D::PushPose() {
    if (!m_Body) return;
    const Transform& t = GetTransform();
    const Vec2 position = t.Position().XY();
    const float rotation = t.Rotation();
    if (position == m_SyncedPosition && rotation == m_SyncedRotation) return;
    m_Body->SetTransform({position.x, position.y}, rotation * kDegToRad);
    // SetTransform does not wake the body, and a sleeping one would not fall from its new place.
    m_Body->SetAwake(true);
    m_SyncedPosition = position;
    m_SyncedRotation = rotation;
}

bool Rigidbody2D::MovesBySimulation() const {
    if (!m_Body->IsEnabled() || !m_Body->IsAwake()) return false;
    switch (m_Body->GetType()) {
        case b2_dynamicBody:
            return true;
        case b2_kinematicBody:
            // A kinematic body at rest is carried by its transform; writing its pose back would only
            // add rounding to the local pose of a knife stuck in a turning monster.
            return m_Body->GetAngularVelocity() != 0.0f || m_Body->GetLinearVelocity() != b2Vec2_zero;
        case b2_staticBody:
            break;
    }
    return false;
}

void Rigidbody2D::PullPose() {
    if (!m_Body || !MovesBySimulation()) return;
    const b2Vec2 p = m_Body->GetPosition();
    Transform& t = GetTransform();
    // Box2D has no depth, so the transform's own z is kept.
    t.SetPosition({p.x, p.y, t.Position().z});
    t.SetRotation(m_Body->GetAngle() * kRadToDeg);
    // Read back: the pose as the scene graph holds it is what the next push compares against.
    m_SyncedPosition = t.Position().XY();
    m_SyncedRotation = t.Rotation();
}

}  // namespace engine
