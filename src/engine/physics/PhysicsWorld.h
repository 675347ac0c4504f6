#pragma once

namespace engine {

class Runtime;

// The one Box2D world of a runtime.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& runtime) : m_Runtime(runtime) {}
    // One fixed step: push kinematic and static transforms, step, pull dynamic poses.
    void Step(float dt);
    // The begin-contact events gathered during the last step, to both objects, in order.
    void DispatchContacts();

private:
    Runtime& m_Runtime;
};

}  // namespace engine
