#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Shared by an object and every reference to it; outlives the object so references can tell it is gone.
struct ObjectLife {
    void* object = nullptr;
    bool alive = true;
};

// Base of scene objects and components: an identity and a life token for safe references.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return m_InstanceId; }
    bool IsDestroyed() const { return !m_Life->alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return m_Life; }

protected:
    // Marks every reference dead; memory is released later by the owner.
    void MarkDestroyed() { m_Life->alive = false; }

private:
    std::uint64_t m_InstanceId;
    std::shared_ptr<ObjectLife> m_Life;
};

// A weak reference that reads as null once its object is destroyed. Copying it never allocates.
template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(T* object) {  // NOLINT: implicit on purpose, like a pointer
        if (object) {
            m_Life = object->Life();
            m_Object = object;
        }
    }

    T* Get() const { return (m_Life && m_Life->alive) ? m_Object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        m_Life.reset();
        m_Object = nullptr;
    }

private:
    std::shared_ptr<ObjectLife> m_Life;
    T* m_Object = nullptr;
};

}  // namespace engine
