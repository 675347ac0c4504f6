#include "engine/core/Object.h"

namespace engine {

namespace {
std::uint64_t NextInstanceId() {
    // Only the main thread creates objects; ids never repeat within a process.
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Object::Object() : m_InstanceId(NextInstanceId()), m_Life(std::make_shared<ObjectLife>()) {
    m_Life->object = this;
}

Object::~Object() {
    m_Life->alive = false;
}

}  // namespace engine
