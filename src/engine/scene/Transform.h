#pragma once

#include "engine/math/Affine2.h"
#include "engine/math/Vec.h"

namespace engine {

class GameObject;

// Position (with z), rotation about z in unbounded degrees and scale of one scene object, local to its
// parent. World values are derived through the parent chain and cached until something above changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_Owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return m_Owner; }
    Transform* Parent() const;

    Vec3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vec3 position);
    float LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    // World rotation: the sum of the chain's rotations (a mirrored parent turns the sense around).
    float Rotation() const;
    void SetRotation(float degrees);
    // Scale as seen in the world, ignoring any shear a rotated non-uniform parent adds.
    Vec2 LossyScale() const;

    Vec2 Up() const;
    Vec2 Right() const;

    const Affine2& LocalToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

private:
    friend class GameObject;

    void MarkWorldDirty();
    bool IsMirrored() const;
    void Refresh() const;

    GameObject& m_Owner;
    Vec3 m_LocalPosition{};
    float m_LocalRotation = 0.0f;
    Vec3 m_LocalScale{1.0f, 1.0f, 1.0f};

    mutable Affine2 m_World{};
    mutable float m_WorldRotation = 0.0f;
    mutable float m_WorldZ = 0.0f;
    mutable bool m_Mirrored = false;
    mutable bool m_WorldDirty = true;
};

}  // namespace engine
