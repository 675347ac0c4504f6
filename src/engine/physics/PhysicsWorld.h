#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math/Vec.h"

class b2World;

namespace engine {

class Runtime;
class GameObject;
class Collider2D;
class Rigidbody2D;
class ContactRecorder;
struct ContactEvent;

// The one Box2D world of a runtime. 1 world unit = 1 Box2D metre.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: bind and reshape colliders, push moved transforms into their bodies, step the
    // world, pull the poses of moving bodies into their transforms. Begin-contacts are gathered.
    void Step(float dt);
    // The begin-contact events gathered during the last step, in order, to the components of both
    // sides (the collider's object, and the body's object when that is another one). A side is skipped
    // once either collider is switched off or its object is inactive or destroyed.
    void DispatchContacts();

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    void SetIterations(int velocityIterations, int positionIterations);

    // Box2D bodies in the world (bodies of active objects and static bodies of loose colliders).
    int BodyCount() const;
    std::size_t PendingContactCount() const;
    // For debug drawing and diagnostics; components keep their own bodies in step with the scene.
    b2World& Box2DWorld() { return *m_World; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    // Binds every collider that belongs to this newly created body.
    void AdoptColliders(const Rigidbody2D& body);
    // Detaches every collider of a body about to be destroyed; they rebind at the next step.
    void ReleaseColliders(const Rigidbody2D& body);

    void Deliver(const ContactEvent& event, bool ownIsA);
    void DeliverTo(GameObject& receiver, const ContactEvent& event, bool ownIsA);

    std::unique_ptr<b2World> m_World;
    std::unique_ptr<ContactRecorder> m_Recorder;
    std::vector<Rigidbody2D*> m_Bodies;
    std::vector<Collider2D*> m_Colliders;
    int m_VelocityIterations = 10;
    int m_PositionIterations = 8;
    bool m_Dispatching = false;
};

}  // namespace engine
