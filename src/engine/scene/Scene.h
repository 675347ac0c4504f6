#pragma once

#include <cstdint>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Runtime;

// Owns every scene object and drives the component life cycle. One scene per runtime.
class Scene {
public:
    explicit Scene(Runtime& runtime);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Runtime& GetRuntime() const { return m_Runtime; }

    // A new object, active unless asked otherwise, at the end of the parent's children (or the roots).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr, bool active = true);

    // Destroyed at the end of the frame; until then the object still exists and runs.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Switched off, destroyed and unreachable at once; memory is released at the end of the frame.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    const std::vector<GameObject*>& Roots() const { return m_Roots; }
    std::size_t ObjectCount() const { return m_Objects.size(); }

    // "Root/Child/Grandchild", inactive objects included.
    GameObject* FindByPath(std::string_view path) const;
    // The first component of type T on an object active in the hierarchy, in hierarchy order.
    template <class T>
    T* FindFirstOfType(bool includeInactive = false) const {
        for (GameObject* root : m_Roots)
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    void FindAllOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (GameObject* root : m_Roots) root->GetComponentsInChildren<T>(out, includeInactive);
    }

    // Frame phases, called by the runtime in its frame order.
    void RunStarts();
    // Wake-up and Start calls made so far: the frame report tells the frames that first woke or started
    // objects (level builds, a panel's first showing) from the steady ones.
    std::uint64_t StartsRun() const { return m_StartsRun; }
    std::uint64_t WakesRun() const { return m_WakesRun; }
    // Moves on whenever an object is created, renamed, gets a new parent or place among its siblings, or
    // leaves the tree: what is found by path is cached until then, and with a version of their own
    // components' changes, queries of one component type over the tree (the shown canvases, the groups
    // above a button) too.
    std::uint64_t HierarchyVersion() const { return m_HierarchyVersion; }
    // Moves on whenever a component goes live or stops being live (its object's activation, its own
    // enabling, its destruction): while both versions stay, the live components of the tree are the same.
    std::uint64_t LiveVersion() const { return m_LiveVersion; }
    void RunUpdates();
    void FlushDestroyed();
    void NotifyApplicationQuit();
    // Destroys everything at once (shutdown and tests).
    void Clear();
    // Frees everything without calling a single hook: the process "died".
    void ReleaseWithoutHooks();

private:
    std::uint64_t m_StartsRun = 0;
    std::uint64_t m_WakesRun = 0;
    std::uint64_t m_HierarchyVersion = 0;
    std::uint64_t m_LiveVersion = 0;
    friend class GameObject;
    friend class Component;

    // Component transitions; the single place that calls the life-cycle hooks.
    void WakeAndEnable(Component& component);
    void GoLive(Component& component);
    void GoDead(Component& component);
    void StopRoutines(Component& component);

    void NoteHierarchyChange() { ++m_HierarchyVersion; }
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    void Release(GameObject& object);

    Runtime& m_Runtime;
    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<GameObject*> m_Roots;
    std::vector<Component*> m_Updatables;
    std::vector<Component*> m_StartQueue;
    std::vector<ObjectRef<GameObject>> m_PendingDestroyObjects;
    std::vector<ObjectRef<Component>> m_PendingDestroyComponents;
    std::vector<std::unique_ptr<GameObject>> m_Graveyard;
    std::vector<GameObject*> m_ObjectsWithDeadComponents;
    bool m_UpdatablesHaveHoles = false;
};

}  // namespace engine
