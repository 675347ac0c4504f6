#pragma once

#include <string_view>
#include <utility>

#include "engine/math/Vec.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

template <>
struct EnumNames<BodyType> {
    static constexpr std::pair<std::string_view, BodyType> values[] = {
        {"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}};
};

// A Box2D body for its object. It owns the colliders of its object and of the descendants that have no
// body of their own (a compound body), and follows the object's transform: each fixed step the world
// pushes the transform into the body when something else moved it (a parent turning, a tween, a
// teleport) and pulls the simulated pose of moving bodies back into the transform.
//
// The settings are kept while the object is inactive and applied when the body is created again.
// Angles are in degrees and angular velocities in degrees per second.
class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.AddSetter("bodyType", &Rigidbody2D::SetType)
            .AddSetter("gravityScale", &Rigidbody2D::SetGravityScale)
            .AddSetter("velocity", &Rigidbody2D::SetVelocity)
            .AddSetter("angularVelocity", &Rigidbody2D::SetAngularVelocity)
            .AddSetter("freezeRotation", &Rigidbody2D::SetFreezeRotation)
            .AddSetter("continuous", &Rigidbody2D::SetContinuous)
            .AddSetter("simulated", &Rigidbody2D::SetSimulated)
            .AddSetter("mass", &Rigidbody2D::SetMass)
            .AddSetter("linearDrag", &Rigidbody2D::SetLinearDrag)
            .AddSetter("angularDrag", &Rigidbody2D::SetAngularDrag);
    }

    BodyType Type() const { return m_Type; }
    // Changing the type keeps the velocity; a body made kinematic keeps moving unless it is zeroed.
    void SetType(BodyType type);

    float GravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;
    // Ignored (kept at 0) while the rotation is frozen.
    void SetAngularVelocity(float degreesPerSecond);

    // A frozen body neither turns by contacts nor by an angular velocity.
    bool FreezeRotation() const { return m_FreezeRotation; }
    void SetFreezeRotation(bool frozen);

    // Swept collision against other moving bodies, for fast knives. Box2D always sweeps moving bodies
    // against static and kinematic ones.
    bool Continuous() const { return m_Continuous; }
    void SetContinuous(bool continuous);

    // A body that is not simulated neither moves nor touches anything, and keeps its state.
    bool Simulated() const { return m_Simulated; }
    void SetSimulated(bool simulated);

    // The authored mass, 1 unless authored, so an impulse is the change of velocity it makes; it holds
    // whatever the shapes are (none while the collider is switched off). 0 takes the mass from the
    // colliders' densities and areas instead (Box2D weighs a dynamic body without shapes 1).
    float AuthoredMass() const { return m_Mass; }
    void SetMass(float mass);
    // The mass the simulation uses (0 for kinematic and static bodies).
    float Mass() const;

    float LinearDrag() const { return m_LinearDrag; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);

    // Impulses change the velocity at once (impulse / mass); forces act over the next step. Both act on
    // dynamic bodies only and are ignored while the object is inactive.
    void AddImpulse(Vec2 impulse);
    void AddForce(Vec2 force);

    // The pose in the simulation (the transform's pose until the body exists).
    Vec2 Position() const;
    float Rotation() const;
    bool IsAwake() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void CreateBody();
    void DestroyBody();
    // Re-derives the mass after the shapes, the type or the frozen rotation changed.
    void ApplyMass();
    void PushPose();
    void PullPose();
    bool MovesBySimulation() const;

    PhysicsWorld* m_World = nullptr;
    std::size_t m_WorldSlot = 0;
    b2Body* m_Body = nullptr;

    BodyType m_Type = BodyType::Dynamic;
    float m_GravityScale = 1.0f;
    Vec2 m_Velocity{};
    float m_AngularVelocity = 0.0f;
    bool m_FreezeRotation = false;
    bool m_Continuous = false;
    bool m_Simulated = true;
    float m_Mass = 1.0f;
    float m_LinearDrag = 0.0f;
    float m_AngularDrag = 0.0f;

    // The transform pose the body was last put at or read from; a different pose means someone moved it.
    Vec2 m_SyncedPosition{};
    float m_SyncedRotation = 0.0f;
};

}  // namespace engine
