#pragma once

#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"
#include "gameplay/IAttack.h"
#include "gameplay/IDeactive.h"

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;
struct Collision;
}  // namespace engine
class MonsterController;
class SatelliteController;

// The numbers of one knife's contact rules: damage coefficients of a dead point, a weak point and the
// body, what a critical hit gives back when the knife had already stuck as a plain hit (in units of
// Damage), and whether hits play haptics. The shared knife uses the defaults; the golden knife doubles
// them against chest monsters and plays no haptics.
struct KnifeHitRules {
    int deadPointCoeff = 3;
    int deadPointRefund = 1;
    int weakPointCoeff = 2;
    int weakPointRefund = 1;
    int bodyCoeff = 1;
    bool haptics = true;
};

// A pooled knife: rests at the spawn point, is thrown straight up, and on its first contact sticks into
// the monster (plain, weak point x2, dead point x3), bounces off a shield or a stuck knife, or is caught
// by a satellite. The kinds of knives derive from NormalKnifeController and change the virtual steps.
//
// Authored on the prefab: SpriteView, rb, speed (the size of the throw's upward impulse; the body weighs 1
// unless authored, so speed is the launch velocity in units per second). The box collider on the same
// object is found at wake-up; its tag is "Knife".
class KnifeController : public engine::Component, public ::IAttack, public ::IDeactive {
public:
    static constexpr float kSpawnSlideSeconds = 0.1f;
    static constexpr float kFadeOutSeconds = 2.0f;
    // A bounce: spin in [20, 50] x 25 degrees per second and an impulse of ([-5, 5], -30).
    static constexpr float kReflectSpinMin = 20.0f;
    static constexpr float kReflectSpinMax = 50.0f;
    static constexpr float kSpinUnit = 25.0f;
    static constexpr float kReflectSideImpulse = 5.0f;
    static constexpr float kReflectDropImpulse = -30.0f;
    // Thrown off a dead monster or satellite: spin in [-20, 20] x 25 degrees per second and an impulse
    // of ([-10, 10], [3, 10]).
    static constexpr float kReleaseSpin = 20.0f;
    static constexpr float kReleaseSideImpulse = 10.0f;
    static constexpr float kReleaseUpImpulseMin = 3.0f;
    static constexpr float kReleaseUpImpulseMax = 10.0f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("IdKnife", &KnifeController::IdKnife)
            .Add("SpriteView", &KnifeController::SpriteView)
            .Add("rb", &KnifeController::rb)
            .Add("Damage", &KnifeController::Damage)
            .Add("speed", &KnifeController::speed);
    }

    // Back to the pool: off, under the pool's holder, at rest. A copy already idle in its pool is left
    // alone, so repeated raises of "deactive" do not stack it on the pool again.
    void IDeactive() override;
    // Back to the resting state: no fade, upright at its authored scale, still, unflagged, opaque,
    // kinematic with frozen rotation, drawn at order 0, collider solid.
    virtual void OnReset();
    // Slides to spawnPos over 0.1 s, filed under the tween key "spawn".
    virtual void MoveToSpawn(engine::Vec3 spawnPos);
    // Launches upward once: collider on, body dynamic, impulse (0, speed).
    virtual void Throw();
    // Decides a solid contact of the thrown knife by the other object's tag (see KnifeController.cpp).
    virtual void OnCheckCollision(const engine::Collision& contact);
    // Nothing in the base; NormalKnifeController deals CritDmgCoeff x Damage.
    void IAttack(MonsterController& monster, int CritDmgCoeff) override;
    // The skill of a kind after a hit that stuck in the monster; nothing in the base.
    virtual void DoSkill(MonsterController& monster);

    // Bounces away spinning and fades out: spent, deals nothing.
    void Reflect();
    // Fades the sprite out over 2 s, then IDeactive.
    void DestroySelf();
    // The sprite white at that opacity.
    void SetAlpha(float alpha);
    // Thrown off a dead monster or a destroyed satellite: back under the pool's holder (still shown),
    // collider off, falling and spinning, drawn at `sortingOrder`, then DestroySelf.
    void ReleaseFrom(int sortingOrder);

    // The engine's contact hook: forwards solid contacts to OnCheckCollision.
    void OnCollisionEnter(const engine::Collision& collision) override;

    // The monster a contact reached: through the WeakPoint of a weak or dead point, else on the object.
    static MonsterController* MonsterOf(const engine::Collision& contact);

    std::int32_t IdKnife = 0;
    engine::SpriteRenderer* SpriteView = nullptr;
    engine::BoxCollider2D* HitBox = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    std::int32_t Damage = 0;
    float speed = 1.0f;
    bool isFire = false;
    bool isHitted = false;
    bool isWeakPoint = false;
    bool isDeadPoint = false;
    engine::Vec3 InitScale{1.0f, 1.0f, 1.0f};

protected:
    void Awake() override;
    // Registers IDeactive for "deactive".
    void Start() override;
    void OnDestroy() override;

    // The shared contact handling with the given numbers; OnCheckCollision runs it with the defaults.
    void HandleContact(const engine::Collision& contact, const KnifeHitRules& rules);
    // A weak or dead point: the refund of a plain hit already made, the critical attack, the flag,
    // sticking, the hit effect and the skill.
    void HitCriticalPoint(MonsterController& monster, int coefficient, int refundFactor, bool deadPoint);
    // The body: sticking, the hit effect, the attack and the skill.
    void HitMonsterBody(MonsterController& monster, int coefficient);
    // Caught by a satellite: the damage goes to the satellite only.
    void HitSatellite(SatelliteController& satellite);
    // The coin spark on a chest monster, the normal spark otherwise, at the knife.
    void ShowHitFX(const MonsterController& monster) const;
    // Hides the first damage number on screen (the one of a plain hit that a critical one replaces).
    static void HideOneDamageNumber();

private:
    bool m_Registered = false;
};
