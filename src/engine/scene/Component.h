#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;
class Scene;
class Time;
class Random;
class RoutineScheduler;
struct Collision;
struct TriggerContact;

// A behaviour attached to a scene object. The scene calls the hooks in this order: Awake once (at
// attachment when the object is active in the hierarchy, else at its first activation), OnEnable at every
// transition to active-and-enabled, Start once before the first Update, Update every frame while active
// and enabled, OnDisable at every transition away, OnDestroy when destroyed, OnApplicationQuit at exit.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *m_GameObject; }
    Transform& GetTransform() const;
    Runtime& GetRuntime() const;
    Scene& GetScene() const;
    Time& GetTime() const;
    Random& GetRandom() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // True while the component's object is active in the hierarchy and the component is enabled.
    bool IsActiveAndEnabled() const { return m_IsLive; }

    // Timed routines owned by this component (see RoutineScheduler).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Class name used by the prefab factory and in log messages; set at registration.
    virtual std::string_view TypeName() const;

    // Physics contacts (begin events), dispatched after each fixed step.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(const TriggerContact& /*contact*/) {}

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that does not override it has no frame update: after its first call the scene stops
    // calling it for this component.
    virtual void Update() { m_HasUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_IsLive = false;
    bool m_QueuedForStart = false;
    bool m_PendingDestroy = false;
    bool m_HasUpdate = true;
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t m_UpdateSlot = kNoSlot;
};

}  // namespace engine
