#pragma once

#include <string>

#include "engine/math/Affine2.h"
#include "engine/math/Vec.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// A contact shape of its object, carrying the object's tag. It belongs to the nearest active body on
// its object or above it; with none, it gets a static body of its own that follows its transform.
// Switching it off (or its object) takes it out of all contacts; switching it on restores it. Its
// geometry follows the object's world scale and its pose relative to the owning body.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.AddSetter("isTrigger", &Collider2D::SetIsTrigger)
            .AddSetter("offset", &Collider2D::SetOffset)
            .AddSetter("friction", &Collider2D::SetFriction)
            .AddSetter("restitution", &Collider2D::SetRestitution)
            .AddSetter("density", &Collider2D::SetDensity);
    }

    // A trigger reports OnTriggerEnter and lets bodies pass through.
    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);

    // Centre of the shape in the object's local space.
    Vec2 Offset() const { return m_Offset; }
    void SetOffset(Vec2 offset);

    float Friction() const { return m_Friction; }
    void SetFriction(float friction);
    float Restitution() const { return m_Restitution; }
    void SetRestitution(float restitution);
    // Mass per unit of area, for bodies whose mass comes from their shapes.
    float Density() const { return m_Density; }
    void SetDensity(float density);

    // The tag contacts report: the tag of this collider's object.
    const std::string& Tag() const { return GetGameObject().Tag(); }
    // The body this collider belongs to; null while it has a static body of its own or none yet.
    Rigidbody2D* AttachedBody() const { return m_Owner; }
    // True while the collider takes part in contacts (it may still lack a shape while its scale is 0).
    bool HasShape() const { return m_Fixture != nullptr; }

protected:
    Collider2D() = default;

    // Shapes thinner than this have no usable area for Box2D (it welds closer vertices).
    static constexpr float kMinExtent = 0.01f;

    void OnEnable() override;
    void OnDisable() override;

    // Builds the shape in the body's space from the object-to-body transform and hands it to ApplyShape.
    // Returns false, without calling ApplyShape, when the shape has no area at this scale.
    virtual bool BuildShape(const Affine2& toBody) = 0;
    void ApplyShape(const b2Shape& shape);
    // The derived geometry (size, radius) changed.
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    Rigidbody2D* FindOwner() const;
    // Attaches to the right body (or a static one of its own) when the binding is missing or stale.
    void SyncBinding();
    // Rebuilds the shape when the pose relative to the body or the geometry changed.
    void SyncShape();
    void PushStaticPose();
    void Unbind();
    void DestroyFixture();
    b2Body* TargetBody() const;
    Affine2 ObjectToBody() const;
    void ShapesChanged();

    PhysicsWorld* m_World = nullptr;
    std::size_t m_WorldSlot = 0;
    Rigidbody2D* m_Owner = nullptr;
    b2Body* m_OwnBody = nullptr;
    b2Fixture* m_Fixture = nullptr;
    bool m_Bound = false;
    bool m_ShapeDirty = true;
    Affine2 m_ToBody{};
    Vec2 m_SyncedPosition{};
    float m_SyncedRotation = 0.0f;

    bool m_IsTrigger = false;
    Vec2 m_Offset{};
    float m_Friction = 0.2f;
    float m_Restitution = 0.0f;
    float m_Density = 1.0f;
};

}  // namespace engine
