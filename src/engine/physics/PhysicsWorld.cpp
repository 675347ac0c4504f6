#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::Step(float /*dt*/) { (void)m_Runtime; }
void PhysicsWorld::DispatchContacts() {}

}  // namespace engine
