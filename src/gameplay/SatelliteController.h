#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/resources/FieldCodec.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "gameplay/IDamage.h"
#include "gameplay/IDeactive.h"

namespace engine {
class CircleCollider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine
class KnifeController;

// An obstacle orbiting a monster: it catches knives (they stick in it and orbit with it) and takes
// their damage instead of the monster. Hp 1 at every reset: a hit of 2 or more destroys it, a hit of 1
// leaves it at 0 and a second one destroys it; its knives then fly off.
//
// Authored: SpriteView, Target (the centre it orbits; none: it stays put), Speed and Clockwise (10
// degrees per second per unit of Speed; Clockwise 1 turns clockwise, -1 the other way), CircleCollider
// (tagged "Satellite").
class SatelliteController : public engine::Component, public IDamage, public ::IDeactive {
public:
    static constexpr float kDegreesPerSpeed = 10.0f;
    static constexpr float kOrbitDelaySeconds = 2.0f;
    static constexpr float kOrbitDelayBossSeconds = 3.0f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("SpriteView", &SatelliteController::SpriteView)
            .Add("Target", &SatelliteController::Target)
            .Add("Speed", &SatelliteController::Speed)
            .Add("Clockwise", &SatelliteController::Clockwise)
            .Add("CircleCollider", &SatelliteController::CircleCollider);
    }

    // The knife sticks in the satellite: listed, kinematic and still, a child of the satellite, hit.
    void OnKnifeHit(KnifeController& knife);
    // Hp down; below 0 while active, the release routine.
    void OnDamage(int damage, bool isCrit) override;
    void IDeactive() override;

    engine::SpriteRenderer* SpriteView = nullptr;
    engine::Transform* Target = nullptr;
    std::int32_t Hp = 1;
    std::int32_t Speed = 1;
    std::int32_t Clockwise = 1;
    std::vector<KnifeController*> ListKnivesHit;
    engine::CircleCollider2D* CircleCollider = nullptr;
    bool isAllowedToRotate = false;
    engine::Vec3 InitPos{};
    float InitEuler = 0.0f;

protected:
    void Awake() override;
    // The reset of every activation.
    void OnEnable() override;
    // Registers IDeactive for "deactive".
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Release();
    bool TargetIsBoss() const;

    bool m_Registered = false;
};
