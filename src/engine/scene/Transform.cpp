/*
 * Keeps one object's local position, rotation and scale, and derives its world values from them on
 * demand. Local setters only store a value and mark the cached world state dirty, along with that
 * of all descendants. World getters call Refresh(), which rebuilds the cache through the parents,
 * while world setters convert into the parent's space and hand over to the local setters.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

namespace engine {

Transform* Transform::Parent() const {
    GameObject* parent = m_Owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 position) {
    m_LocalPosition = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(float degrees) {
    m_LocalRotation = degrees;
    MarkWorldDirty();
}

void Transform::SetLocalScale(Vec3 scale) {
    m_LocalScale = scale;
    MarkWorldDirty();
}

Vec3 Transform::Position() const {
    Refresh();
    return {m_World.tx, m_World.ty, m_WorldZ};
}

// The parent's inverse matrix handles x and y, while z is plain addition: for a parent at z 2, a
// wanted z of 5 is stored as 3.
void Transform::SetPosition(Vec3 position) {
    const Transform* parent = Parent();
    if (!parent) {
        SetLocalPosition(position);
        return;
    }
    const Vec2 local = parent->LocalToWorld().Inverse().Apply(position.XY());
    SetLocalPosition({local, position.z - parent->Position().z});
}

float Transform::Rotation() const {
    Refresh();
    return m_WorldRotation;
}

void Transform::SetRotation(float degrees) {
    const Transform* parent = Parent();
    if (!parent) {
        SetLocalRotation(degrees);
        return;
    }
    const float relative = degrees - parent->Rotation();
    // Undoes the sign flip in Refresh(). With a mirrored parent at 30 degrees and 50 wanted, -20
    // is stored, and 30 - (-20) gives 50 again.
    SetLocalRotation(parent->IsMirrored() ? -relative : relative);
}

Vec2 Transform::LossyScale() const {
    const Transform* parent = Parent();
    const Vec2 own{m_LocalScale.x, m_LocalScale.y};
    if (!parent) return own;
    const Vec2 above = parent->LossyScale();
    return {own.x * above.x, own.y * above.y};
}

Vec2 Transform::Up() const {
    return LocalToWorld().ApplyVector({0.0f, 1.0f}).Normalized();
}

Vec2 Transform::Right() const {
    return LocalToWorld().ApplyVector({1.0f, 0.0f}).Normalized();
}

const Affine2& Transform::LocalToWorld() const {
    Refresh();
    return m_World;
}

bool Transform::IsMirrored() const {
    Refresh();
    return m_Mirrored;
}

// The flag is set before the children are visited, and the early return keeps repeated setter
// calls in one frame from walking the subtree again.
void Transform::MarkWorldDirty() {
    // A dirty transform's whole subtree is dirty already: a clean transform always has clean parents.
    if (m_WorldDirty) return;
    m_WorldDirty = true;
    for (GameObject* child : m_Owner.Children()) child->GetTransform().MarkWorldDirty();
}

void Transform::Refresh() const {
    if (!m_WorldDirty) return;
    const Affine2 local =
        Affine2::FromTRS(m_LocalPosition.XY(), m_LocalRotation, {m_LocalScale.x, m_LocalScale.y});
    // One negative axis mirrors; two negative axes give a positive product and count as
    // unmirrored.
    const bool selfMirrored = (m_LocalScale.x * m_LocalScale.y) < 0.0f;
    if (const Transform* parent = Parent()) {
        // The parent's cached fields are read directly below, so they must be brought up to date
        // first.
        parent->Refresh();
        m_World = parent->m_World * local;
        m_WorldRotation = parent->m_WorldRotation + (parent->m_Mirrored ? -m_LocalRotation : m_LocalRotation);
        m_WorldZ = parent->m_WorldZ + m_LocalPosition.z;
        // Mirroring under a mirrored parent cancels out.
        m_Mirrored = parent->m_Mirrored != selfMirrored;
    } else {
        m_World = local;
        m_WorldRotation = m_LocalRotation;
        m_WorldZ = m_LocalPosition.z;
        m_Mirrored = selfMirrored;
    }
    m_WorldDirty = false;
}

}  // namespace engine
