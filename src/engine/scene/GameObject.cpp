/*
 * Keeps the object tree and the active state that flows down it. SetActive and SetParent both end
 * in RefreshActiveInHierarchy, which acts only when the effective state changed and then takes the
 * object's components, and after them its children, through the scene's transitions. Those run
 * hooks that may change the tree, so the walks check again after each call. Child lists hold plain
 * pointers, as the scene owns the objects.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : m_Scene(scene), m_Name(std::move(name)), m_Transform(*this) {}

GameObject::~GameObject() = default;

Runtime& GameObject::GetRuntime() const {
    return m_Scene.GetRuntime();
}

// A root counts as having an active parent. Under an inactive parent only the object's own flag
// changes: false above and true here still gives false, so no hook runs.
void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active || IsDestroyed()) return;
    m_ActiveSelf = active;
    RefreshActiveInHierarchy(m_Parent ? m_Parent->m_ActiveInHierarchy : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && m_ActiveSelf;
    if (now == m_ActiveInHierarchy) return;
    m_ActiveInHierarchy = now;
    // Indices, not iterators: a hook may add components or children while we walk.
    if (now) {
        // If a hook switches the object off again, the nested refresh has already taken its
        // components down; going on would still run Awake on the rest.
        for (std::size_t i = 0; i < m_Components.size() && m_ActiveInHierarchy; ++i)
            if (!m_Components[i]->IsDestroyed()) m_Scene.WakeAndEnable(*m_Components[i]);
        for (std::size_t i = 0; i < m_Children.size() && m_ActiveInHierarchy;)
            if (RefreshChild(i, true)) ++i;
    } else {
        for (std::size_t i = 0; i < m_Components.size() && !m_ActiveInHierarchy; ++i) {
            Component& c = *m_Components[i];
            if (c.m_IsLive) m_Scene.GoDead(c);
            // Outside the live check, since a component disabled earlier may still own routines.
            m_Scene.StopRoutines(c);
        }
        for (std::size_t i = 0; i < m_Children.size() && !m_ActiveInHierarchy;)
            if (RefreshChild(i, false)) ++i;
    }
}

// A child whose hook moved it to another parent leaves its place to the next sibling, which must not be
// skipped: false when the child at `i` is no longer the one refreshed.
bool GameObject::RefreshChild(std::size_t i, bool parentActive) {
    GameObject* child = m_Children[i];
    child->RefreshActiveInHierarchy(parentActive);
    // With children [A, B], a hook that moves A away leaves B at 0: the result is false and the
    // caller visits index 0 again.
    return i < m_Children.size() && m_Children[i] == child;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The owner and the list entry are set before waking, because Awake may already use the object
    // or look up its components.
    ref.m_GameObject = this;
    m_Components.push_back(std::move(component));
    if (m_ActiveInHierarchy) m_Scene.WakeAndEnable(ref);
    return ref;
}

void GameObject::SetName(std::string name) {
    m_Name = std::move(name);
    m_Scene.NoteHierarchyChange();
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    // A descendant as parent would close a loop that the upward walks could not leave.
    if (parent == m_Parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    const Vec3 worldPosition = m_Transform.Position();
    const float worldRotation = m_Transform.Rotation();
    const Vec2 worldScale = m_Transform.LossyScale();

    DetachFromParent();
    m_Parent = parent;
    m_Scene.NoteHierarchyChange();
    if (parent) {
        // Objects gain children in play (knives sticking in a monster): grow by a few at once rather
        // than doubling from the prefab's own count, so later ones find room.
        std::vector<GameObject*>& siblings = parent->m_Children;
        // A full list of 4 asks for room for 20.
        if (siblings.size() == siblings.capacity()) siblings.reserve(siblings.size() + kChildRoom);
        siblings.push_back(this);
    } else
        m_Scene.AddRoot(*this);
    m_Transform.m_WorldDirty = false;  // force the subtree walk below
    m_Transform.MarkWorldDirty();

    if (keepWorldPose) {
        m_Transform.SetPosition(worldPosition);
        m_Transform.SetRotation(worldRotation);
        if (parent) {
            // World scale 2 under a parent scaled 4 becomes local 0.5. An axis where the parent's
            // scale is zero cannot be divided and keeps its local value.
            const Vec2 above = parent->GetTransform().LossyScale();
            const Vec3 local = m_Transform.LocalScale();
            m_Transform.SetLocalScale({above.x != 0.0f ? worldScale.x / above.x : local.x,
                                       above.y != 0.0f ? worldScale.y / above.y : local.y, local.z});
        } else {
            m_Transform.SetLocalScale({worldScale.x, worldScale.y, m_Transform.LocalScale().z});
        }
    }
    // Last, so hooks run by the new parent's state see the final place and pose.
    RefreshActiveInHierarchy(parent ? parent->m_ActiveInHierarchy : true);
}

// Leaves the object in no list; the caller must add it to one or release it.
void GameObject::DetachFromParent() {
    if (m_Parent) {
        auto& siblings = m_Parent->m_Children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        m_Parent = nullptr;
    } else {
        m_Scene.RemoveRoot(*this);
    }
}

int GameObject::SiblingIndex() const {
    const auto& siblings = m_Parent ? m_Parent->m_Children : m_Scene.Roots();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = m_Parent ? m_Parent->m_Children : m_Scene.m_Roots;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so the index counts the other siblings: moving A to 2 in [A, B,
    // C] gives [B, C, A], as does a larger index.
    const auto clamped = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
    m_Scene.NoteHierarchyChange();
}

// Takes the first child of each name and does not go back to a later one of the same name if the
// rest of the path fails. An empty path gives this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const GameObject* child : current->m_Children)
            if (child->m_Name == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    return m_Parent ? m_Parent->Path() + "/" + m_Name : m_Name;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    // Starts at the parent, so an object is not its own child.
    for (const GameObject* o = m_Parent; o; o = o->m_Parent)
        if (o == &ancestor) return true;
    return false;
}

}  // namespace engine
