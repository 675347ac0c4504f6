#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// A node of the scene: name, tag, active flag, parent and ordered children, a transform and components.
// Objects are created and owned by the Scene.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& GetScene() const { return m_Scene; }
    Runtime& GetRuntime() const;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name);
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }

    GameObject* Parent() const { return m_Parent; }
    const std::vector<GameObject*>& Children() const { return m_Children; }
    // Room for `count` more children, so parenting that many later (knives sticking in a monster) does
    // not grow the list in the middle of play.
    void ReserveChildren(std::size_t count) { m_Children.reserve(m_Children.size() + count); }
    // Keeps the world pose by default, as a knife that sticks into a turning monster must.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // A child path such as "OPPPopup/btnPlayAgain", matched by name, inactive children included.
    GameObject* FindChild(std::string_view path) const;
    // The path from the root, "pfb_Result/OPPPopup/btnPlayAgain".
    std::string Path() const;
    bool IsChildOf(const GameObject& ancestor) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Attaches a component made elsewhere (the prefab factory); runs its wake-up as AddComponent does.
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_Components)
            if (!c->IsDestroyed())
                if (auto* t = As<T>(*c)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_Components)
            if (!c->IsDestroyed())
                if (auto* t = As<T>(*c)) out.push_back(t);
    }
    // Searches this object first, then up the parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->m_Parent)
            if (includeInactive || o->m_ActiveInHierarchy)
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Searches this object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const GameObject* child : m_Children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return;
        GetComponents<T>(out);
        for (const GameObject* child : m_Children) child->GetComponentsInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

private:
    static constexpr std::size_t kChildRoom = 16;

    // A final component class is matched by its exact type, much cheaper than a dynamic cast's walk of
    // the class graph (these lookups run every frame).
    template <class T>
    static T* As(Component& c) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
            return typeid(c) == typeid(T) ? static_cast<T*>(&c) : nullptr;
        else
            return dynamic_cast<T*>(&c);
    }
    friend class Scene;

    Component& Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    bool RefreshChild(std::size_t i, bool parentActive);
    void DetachFromParent();

    Scene& m_Scene;
    std::string m_Name;
    std::string m_Tag = "Untagged";
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_PendingDestroy = false;
    std::size_t m_SceneIndex = 0;
    GameObject* m_Parent = nullptr;
    std::vector<GameObject*> m_Children;
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
};

}  // namespace engine
