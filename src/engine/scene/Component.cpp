/*
 * Passes a component's requests on to its object, scene and runtime. The lookups go through the
 * owning object, which is null until the component is attached, so a constructor cannot use them.
 */
#include "engine/scene/Component.h"

#include "engine/core/TypeName.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return m_GameObject->GetTransform();
}
Scene& Component::GetScene() const {
    return m_GameObject->GetScene();
}
Runtime& Component::GetRuntime() const {
    return m_GameObject->GetRuntime();
}
Time& Component::GetTime() const {
    return GetRuntime().GetTime();
}
Random& Component::GetRandom() const {
    return GetRuntime().GetRandom();
}

// On an inactive object only the flag changes; activation reads it later. Switching off runs
// OnDisable but stops no routines here, unlike deactivating the object.
void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled || IsDestroyed()) return;
    m_Enabled = enabled;
    if (!m_GameObject->ActiveInHierarchy()) return;
    if (enabled)
        GetScene().WakeAndEnable(*this);
    else if (m_IsLive)
        GetScene().GoDead(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetRuntime().Routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
    GetRuntime().Routines().Stop(handle);
}
void Component::StopAllRoutines() {
    GetRuntime().Routines().StopAll(*this);
}

std::string_view Component::TypeName() const {
    // typeid sees the most derived class, so subclasses need no override.
    return DemangledTypeName(typeid(*this));
}

}  // namespace engine
