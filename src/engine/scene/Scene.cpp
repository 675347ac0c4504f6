/*
 * Owns the objects and takes their components through waking, starting, updating and destruction.
 * Going live puts a component in the update list and, until it has started, in the start queue;
 * RunStarts has to come before RunUpdates in a frame, because a component without its Start is
 * passed over. Components that drop out leave null entries, so hooks can change the lists while
 * they are walked, and the holes are closed later. Destroyed objects leave the tree at once, but
 * their memory stays in m_Graveyard until FlushDestroyed.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime) : m_Runtime(runtime) {}

Scene::~Scene() {
    Clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent, bool active) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.m_SceneIndex = m_Objects.size();
    m_Objects.push_back(std::move(object));
    ref.m_ActiveSelf = active;
    // Set directly, without a refresh: the object has no components yet, so there are no hooks to
    // run.
    ref.m_ActiveInHierarchy = active && (!parent || parent->ActiveInHierarchy());
    ref.m_Parent = parent;
    if (parent)
        parent->m_Children.push_back(&ref);
    else
        AddRoot(ref);
    NoteHierarchyChange();
    return ref;
}

// Awake runs even on a disabled component. m_Awoken is set first so a hook that leads back here
// cannot run it twice. The state is checked again afterwards, because Awake may destroy or disable
// the component, or have made it live already.
void Scene::WakeAndEnable(Component& c) {
    if (!c.m_Awoken) {
        c.m_Awoken = true;
        ++m_WakesRun;
        c.Awake();
    }
    if (!c.IsDestroyed() && c.m_Enabled && !c.m_IsLive && c.GetGameObject().ActiveInHierarchy()) GoLive(c);
}

void Scene::GoLive(Component& c) {
    c.m_IsLive = true;
    ++m_LiveVersion;
    // Once the base Update has cleared m_HasUpdate, the component stays out of the list even when
    // it goes live again.
    if (c.m_UpdateSlot == Component::kNoSlot && c.m_HasUpdate) {
        c.m_UpdateSlot = m_Updatables.size();
        m_Updatables.push_back(&c);
    }
    if (!c.m_Started && !c.m_QueuedForStart) {
        c.m_QueuedForStart = true;
        m_StartQueue.push_back(&c);
    }
    c.OnEnable();
}

// A waiting start queue entry is left in place; RunStarts drops it on finding the component not
// live. The state is settled before OnDisable, which may switch the component on again.
void Scene::GoDead(Component& c) {
    c.m_IsLive = false;
    ++m_LiveVersion;
    if (c.m_UpdateSlot != Component::kNoSlot) {
        m_Updatables[c.m_UpdateSlot] = nullptr;
        c.m_UpdateSlot = Component::kNoSlot;
        m_UpdatablesHaveHoles = true;
    }
    c.OnDisable();
}

void Scene::StopRoutines(Component& c) {
    m_Runtime.Routines().StopAll(c);
}

void Scene::RunStarts() {
    // New components queued by a Start join this same pass.
    for (std::size_t i = 0; i < m_StartQueue.size(); ++i) {
        Component* c = m_StartQueue[i];
        // Null marks a component destroyed while it waited.
        if (!c) continue;
        c->m_QueuedForStart = false;
        m_StartQueue[i] = nullptr;
        // One that went dead before its Start is queued again when it next goes live, so the queue
        // never carries the scene's idle objects (pooled copies, hidden panels) from frame to frame.
        if (c->m_IsLive && !c->m_Started && !c->IsDestroyed()) {
            c->m_Started = true;
            ++m_StartsRun;
            c->Start();
        }
    }
    m_StartQueue.clear();
}

void Scene::RunUpdates() {
    // Components that go live during this pass wait for the next frame: they still need their Start.
    const std::size_t count = m_Updatables.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_Updatables[i];
        // A component that went live after this frame's RunStarts is listed but not started, so it
        // waits.
        if (!c || !c->m_Started || !c->m_IsLive) continue;
        c->Update();
        // The slot is still this component's unless its Update destroyed or switched it off.
        if (!c->m_HasUpdate && m_Updatables[i] == c) {
            m_Updatables[i] = nullptr;
            c->m_UpdateSlot = Component::kNoSlot;
            m_UpdatablesHaveHoles = true;
        }
    }
    if (!m_UpdatablesHaveHoles) return;
    std::size_t kept = 0;
    // From [A, null, C], A keeps slot 0, C moves to slot 1 and the list shrinks to 2. Each stored
    // slot must match its position, as GoDead clears by it.
    for (Component* c : m_Updatables) {
        if (!c) continue;
        c->m_UpdateSlot = kept;
        m_Updatables[kept++] = c;
    }
    m_Updatables.resize(kept);
    m_UpdatablesHaveHoles = false;
}

void Scene::Destroy(GameObject& object) {
    if (object.IsDestroyed() || object.m_PendingDestroy) return;
    // Keeps a second request in the same frame from queueing the object twice.
    object.m_PendingDestroy = true;
    m_PendingDestroyObjects.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.IsDestroyed() || component.m_PendingDestroy) return;
    component.m_PendingDestroy = true;
    m_PendingDestroyComponents.emplace_back(&component);
}

// OnDisable comes before OnDestroy, and a component that never woke gets neither. It is only
// marked here and stays in its object's list until FlushDestroyed erases it.
void Scene::DestroyImmediate(Component& c) {
    if (c.IsDestroyed()) return;
    if (c.m_IsLive) GoDead(c);
    StopRoutines(c);
    if (c.m_Awoken) c.OnDestroy();
    c.MarkDestroyed();
    if (c.m_QueuedForStart) {
        auto it = std::find(m_StartQueue.begin(), m_StartQueue.end(), &c);
        if (it != m_StartQueue.end()) *it = nullptr;
    }
    m_ObjectsWithDeadComponents.push_back(&c.GetGameObject());
}

void Scene::DestroyImmediate(GameObject& object) {
    if (object.IsDestroyed()) return;
    // Switches the subtree off first, so its OnDisable calls come before the OnDestroy calls.
    // Children then go, last one first, ahead of the object's own components.
    if (object.m_ActiveInHierarchy) {
        object.m_ActiveSelf = false;
        object.RefreshActiveInHierarchy(false);
    }
    while (!object.m_Children.empty()) DestroyImmediate(*object.m_Children.back());
    for (auto& c : object.m_Components) DestroyImmediate(*c);
    object.DetachFromParent();
    NoteHierarchyChange();
    object.MarkDestroyed();
    Release(object);
}

void Scene::Release(GameObject& object) {
    // Swap-remove from the owner list; the memory waits in the graveyard until the frame ends.
    const std::size_t index = object.m_SceneIndex;
    // Releasing index 1 of [A, B, C, D] moves D into slot 1 and updates its index. The last object
    // needs only the pop.
    std::unique_ptr<GameObject> owned = std::move(m_Objects[index]);
    if (index + 1 != m_Objects.size()) {
        m_Objects[index] = std::move(m_Objects.back());
        m_Objects[index]->m_SceneIndex = index;
    }
    m_Objects.pop_back();
    m_Graveyard.push_back(std::move(owned));
}

void Scene::FlushDestroyed() {
    // Destroying may queue more destruction (a hook destroys another object); drain until quiet.
    while (!m_PendingDestroyComponents.empty() || !m_PendingDestroyObjects.empty()) {
        // Taken out first, since hooks may add to the member list while this batch is walked;
        // additions wait for the next round.
        auto components = std::move(m_PendingDestroyComponents);
        m_PendingDestroyComponents.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyImmediate(*c);
        auto objects = std::move(m_PendingDestroyObjects);
        m_PendingDestroyObjects.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyImmediate(*o);
    }
    // These plain pointers still hold because m_Graveyard is emptied last. For an object listed
    // twice, the second visit finds nothing to erase.
    for (GameObject* object : m_ObjectsWithDeadComponents) {
        if (object->IsDestroyed()) continue;
        std::erase_if(object->m_Components, [](const auto& c) { return c->IsDestroyed(); });
    }
    m_ObjectsWithDeadComponents.clear();
    if (m_UpdatablesHaveHoles) {
        std::erase(m_Updatables, nullptr);
        for (std::size_t i = 0; i < m_Updatables.size(); ++i) m_Updatables[i]->m_UpdateSlot = i;
        m_UpdatablesHaveHoles = false;
    }
    m_Graveyard.clear();
}

// Reaches disabled and never woken components too. The order is that of m_Objects, which Release
// reshuffles, so a parent need not come before its children.
void Scene::NotifyApplicationQuit() {
    for (const auto& object : m_Objects)
        for (const auto& c : object->m_Components)
            if (!c->IsDestroyed()) c->OnApplicationQuit();
}

void Scene::Clear() {
    while (!m_Roots.empty()) DestroyImmediate(*m_Roots.back());
    // Frees the graveyard and drains whatever the hooks queued for destruction meanwhile.
    FlushDestroyed();
    m_StartQueue.clear();
    m_Updatables.clear();
}

void Scene::ReleaseWithoutHooks() {
    // Everything is marked before any of it is freed, and the plain pointer lists are emptied
    // before the owning one.
    for (auto& object : m_Objects) {
        for (auto& c : object->m_Components) c->MarkDestroyed();
        object->MarkDestroyed();
    }
    m_Roots.clear();
    m_Updatables.clear();
    m_StartQueue.clear();
    m_PendingDestroyObjects.clear();
    m_PendingDestroyComponents.clear();
    m_ObjectsWithDeadComponents.clear();
    m_Objects.clear();
    m_Graveyard.clear();
    NoteHierarchyChange();
}

// Unlike the levels below, which FindChild searches, a later root of the same name is tried when
// the rest of the path fails under the first.
GameObject* Scene::FindByPath(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : m_Roots) {
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::AddRoot(GameObject& object) {
    m_Roots.push_back(&object);
}

void Scene::RemoveRoot(GameObject& object) {
    auto it = std::find(m_Roots.begin(), m_Roots.end(), &object);
    if (it != m_Roots.end()) m_Roots.erase(it);
}

}  // namespace engine
