#pragma once

#include <spdlog/spdlog.h>

#include <string>

#include "engine/core/TypeName.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

// Base of every service component: one live instance per type, found or created on first use.
// Subclasses that override Awake call MonoSingleton<T>::Awake() first.
template <class T>
class MonoSingleton : public engine::Component {
public:
    // The live instance: the registered one, else the first active one in the scene, else a stand-by
    // instance made on the spot (logged). Nothing when there is no running runtime.
    static T* Instance() {
        if (T* live = m_Instance.Get()) return live;
        engine::Runtime* runtime = engine::Runtime::Current();
        if (!runtime) return nullptr;
        m_Instance = runtime->GetScene().FindFirstOfType<T>();
        if (!m_Instance) {
            const std::string name(engine::TypeNameOf<T>());
            spdlog::warn("No instance of {}, a temporary one is created.", name);
            m_isTemporaryInstance = true;
            engine::GameObject& holder = runtime->GetScene().CreateObject("Temp Instance of " + name);
            m_Instance = &holder.AddComponent<T>();
            if (!m_Instance) spdlog::error("Problem during the creation of {}", name);
        }
        if (!_isInitialized && m_Instance) {
            _isInitialized = true;
            m_Instance->Init();
        }
        return m_Instance.Get();
    }

    // The registered live instance, or none: never searches or creates (for code that runs while the
    // scene is torn down).
    static T* Live() { return m_Instance.Get(); }

    // True once the accessor had to make a stand-by instance.
    static bool isTemporaryInstance() { return m_isTemporaryInstance; }
    static void SetisTemporaryInstance(bool value) { m_isTemporaryInstance = value; }

    virtual void Init() {}

protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!m_Instance) {
            m_Instance = self;
        } else if (m_Instance.Get() != self) {
            spdlog::error("Another instance of {} is already exist! Destroying self...",
                          engine::TypeNameOf<T>());
            GetScene().DestroyImmediate(*this);
            return;
        }
        if (!_isInitialized) {
            _isInitialized = true;
            m_Instance->Init();
        }
    }

    void OnApplicationQuit() override { m_Instance.Reset(); }

    // True when this component is the registered instance (a duplicate destroys itself in Awake).
    bool IsRegisteredInstance() const { return m_Instance.Get() == static_cast<const T*>(this); }

private:
    static inline engine::ObjectRef<T> m_Instance;
    static inline bool _isInitialized = false;
    static inline bool m_isTemporaryInstance = false;
};
