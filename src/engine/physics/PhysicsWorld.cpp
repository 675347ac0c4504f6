#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_world.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Contact.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Enough for every knife of a level touching something in the same step; grows once if ever exceeded.
constexpr std::size_t kContactCapacity = 256;

bool IsLive(const Collider2D* collider) {
    return collider && collider->IsActiveAndEnabled();
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& /*runtime*/)
    : m_World(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      m_Recorder(std::make_unique<ContactRecorder>(kContactCapacity)) {
    m_World->SetContactListener(m_Recorder.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The scene is torn down before the runtime's subsystems; anything left must not reach a dead world.
    for (Collider2D* c : m_Colliders) {
        c->m_World = nullptr;
        c->m_Fixture = nullptr;
        c->m_OwnBody = nullptr;
        c->m_Owner = nullptr;
        c->m_Bound = false;
    }
    for (Rigidbody2D* b : m_Bodies) {
        b->m_World = nullptr;
        b->m_Body = nullptr;
    }
    m_World->SetContactListener(nullptr);
}

void PhysicsWorld::Step(float dt) {
    // A step from inside a contact handler would add to the events being delivered.
    if (dt <= 0.0f || m_Dispatching) return;
    // Indices: binding a collider never adds or removes registry entries, but stays safe if it did.
    for (std::size_t i = 0; i < m_Colliders.size(); ++i) {
        m_Colliders[i]->SyncBinding();
        m_Colliders[i]->SyncShape();
    }
    for (Rigidbody2D* body : m_Bodies) body->PushPose();
    for (Collider2D* collider : m_Colliders) collider->PushStaticPose();

    m_World->Step(dt, m_VelocityIterations, m_PositionIterations);

    for (Rigidbody2D* body : m_Bodies) body->PullPose();
}

void PhysicsWorld::DispatchContacts() {
    if (m_Dispatching) return;
    m_Dispatching = true;
    // No step runs while handlers do, so the event list holds still; what the handlers switch off,
    // deactivate or destroy is checked again before every delivery.
    const auto& events = m_Recorder->Events();
    for (const ContactEvent& event : events) {
        Deliver(event, true);
        Deliver(event, false);
    }
    m_Recorder->Clear();
    m_Dispatching = false;
}

void PhysicsWorld::Deliver(const ContactEvent& event, bool ownIsA) {
    Collider2D* own = (ownIsA ? event.a : event.b).Get();
    if (!IsLive(own) || !IsLive((ownIsA ? event.b : event.a).Get())) return;
    const ObjectRef<GameObject> bodyObject =
        own->AttachedBody() ? &own->AttachedBody()->GetGameObject() : nullptr;
    GameObject& colliderObject = own->GetGameObject();
    DeliverTo(colliderObject, event, ownIsA);
    // A compound body hears the contacts of its child shapes too.
    if (GameObject* o = bodyObject.Get(); o && o != &colliderObject) DeliverTo(*o, event, ownIsA);
}

void PhysicsWorld::DeliverTo(GameObject& receiver, const ContactEvent& event, bool ownIsA) {
    const ObjectRef<GameObject> target = &receiver;
    const ObjectRef<Collider2D>& ownRef = ownIsA ? event.a : event.b;
    const ObjectRef<Collider2D>& otherRef = ownIsA ? event.b : event.a;
    const float sign = ownIsA ? 1.0f : -1.0f;
    // Indices, not iterators: a handler may add components while we walk.
    for (std::size_t i = 0;; ++i) {
        GameObject* object = target.Get();
        Collider2D* own = ownRef.Get();
        Collider2D* other = otherRef.Get();
        if (!object || !object->ActiveInHierarchy() || !IsLive(own) || !IsLive(other)) return;
        const auto& components = object->Components();
        if (i >= components.size()) return;
        Component* component = components[i].get();
        if (component->IsDestroyed() || !component->IsActiveAndEnabled()) continue;
        if (event.trigger) {
            TriggerContact contact;
            contact.other = &other->GetGameObject();
            contact.otherCollider = other;
            contact.otherBody = other->AttachedBody();
            contact.ownCollider = own;
            contact.ownBody = own->AttachedBody();
            component->OnTriggerEnter(contact);
        } else {
            Collision collision;
            collision.other = &other->GetGameObject();
            collision.otherCollider = other;
            collision.otherBody = other->AttachedBody();
            collision.ownCollider = own;
            collision.ownBody = own->AttachedBody();
            collision.points = event.points;
            collision.pointCount = event.pointCount;
            // Box2D's normal points from A to B; ours from the other side towards the own one.
            collision.normal = event.normal * -sign;
            collision.relativeVelocity = event.relativeVelocity * sign;
            component->OnCollisionEnter(collision);
        }
    }
}

Vec2 PhysicsWorld::Gravity() const {
    const b2Vec2 g = m_World->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    m_World->SetGravity({gravity.x, gravity.y});
}

void PhysicsWorld::SetIterations(int velocityIterations, int positionIterations) {
    m_VelocityIterations = velocityIterations > 0 ? velocityIterations : 1;
    m_PositionIterations = positionIterations > 0 ? positionIterations : 1;
}

int PhysicsWorld::BodyCount() const {
    return m_World->GetBodyCount();
}

std::size_t PhysicsWorld::PendingContactCount() const {
    return m_Recorder->Events().size();
}

void PhysicsWorld::AddBody(Rigidbody2D& body) {
    body.m_WorldSlot = m_Bodies.size();
    m_Bodies.push_back(&body);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    const std::size_t slot = body.m_WorldSlot;
    if (slot >= m_Bodies.size() || m_Bodies[slot] != &body) return;
    m_Bodies[slot] = m_Bodies.back();
    m_Bodies[slot]->m_WorldSlot = slot;
    m_Bodies.pop_back();
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    collider.m_WorldSlot = m_Colliders.size();
    m_Colliders.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    const std::size_t slot = collider.m_WorldSlot;
    if (slot >= m_Colliders.size() || m_Colliders[slot] != &collider) return;
    m_Colliders[slot] = m_Colliders.back();
    m_Colliders[slot]->m_WorldSlot = slot;
    m_Colliders.pop_back();
}

void PhysicsWorld::AdoptColliders(const Rigidbody2D& body) {
    for (std::size_t i = 0; i < m_Colliders.size(); ++i)
        if (m_Colliders[i]->FindOwner() == &body) m_Colliders[i]->SyncBinding();
}

void PhysicsWorld::ReleaseColliders(const Rigidbody2D& body) {
    for (Collider2D* collider : m_Colliders)
        if (collider->m_Owner == &body) collider->Unbind();
}

}  // namespace engine
