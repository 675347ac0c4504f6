/*
 * Runs a pooled knife from rest through its throw and first contacts to its fade and return to the
 * pool. Throw sets isFire, and from then on collisions pass through OnCheckCollision to
 * HandleContact, which picks a critical point, a bounce, the body or a satellite by tag. The flags
 * isHitted, isWeakPoint and isDeadPoint are shared with the monster and decide which later
 * contacts still count. Bounced and released knives both end in DestroySelf, whose fade leads to
 * IDeactive. OnReset must run before a knife is used again, because it clears those flags and the
 * physics changes.
 */
#include "gameplay/KnifeController.h"

#include "core/Delegate.h"
#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/Locator.h"
#include "core/ObjectPooling.h"
#include "core/SmartPool.h"
#include "core/TweenHandler.h"
#include "core/Utils.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/IDamageText.h"
#include "gameplay/IHitEffects.h"
#include "gameplay/MonsterController.h"
#include "gameplay/SatelliteController.h"
#include "gameplay/WeakPoint.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"

namespace {

constexpr std::string_view kTagDeadpoint = "Deadpoint";
constexpr std::string_view kTagWeakpoint = "Weakpoint";
constexpr std::string_view kTagShieldpoint = "Shieldpoint";
constexpr std::string_view kTagKnife = "Knife";
constexpr std::string_view kTagMonster = "Monster";
constexpr std::string_view kTagSatellite = "Satellite";

using Sound = SoundManager::SoundType;

}  // namespace

// The authored scale is captured here once, before play can change it, because OnReset restores it
// on each reuse. An rb set on the prefab wins over the one found on the object.
void KnifeController::Awake() {
    InitScale = GetTransform().LocalScale();
    HitBox = GetGameObject().GetComponent<engine::BoxCollider2D>();
    if (!rb) rb = GetGameObject().GetComponent<engine::Rigidbody2D>();
}

void KnifeController::Start() {
    EventHandler::RegisterEvent(EventID::m_deactive, Delegate<>::Bind<&KnifeController::IDeactive>(this));
    m_Registered = true;
}

void KnifeController::OnDestroy() {
    // A knife destroyed before its Start never registered, so there is nothing to take off the
    // event.
    if (m_Registered)
        EventHandler::UnregisterEvent(EventID::m_deactive,
                                      Delegate<>::Bind<&KnifeController::IDeactive>(this));
}

// Reached both from the end of the fade and from the "deactive" event. Whichever comes second
// finds the knife switched off and leaves without returning it twice.
void KnifeController::IDeactive() {
    engine::GameObject& self = GetGameObject();
    if (!self.ActiveSelf()) return;
    SmartPool::ReturnToPool(self);
    SmartPool::ParentToPool(self);
    if (rb) rb->SetVelocity({});
}

void KnifeController::OnReset() {
    // A fade still running from the last use would keep lowering the alpha that is set back to
    // opaque below.
    if (SpriteView) engine::KillTweens(*SpriteView);
    engine::Transform& transform = GetTransform();
    transform.SetLocalRotation(0.0f);
    transform.SetLocalScale(InitScale);
    isFire = false;
    isHitted = false;
    isWeakPoint = false;
    isDeadPoint = false;
    SetAlpha(1.0f);
    if (rb) {
        rb->SetVelocity({});
        rb->SetType(engine::BodyType::Kinematic);
        rb->SetFreezeRotation(true);
    }
    if (SpriteView) SpriteView->SetSortingOrder(0);
    if (HitBox) HitBox->SetIsTrigger(false);
}

void KnifeController::MoveToSpawn(const engine::Vec3 spawnPos) {
    TweenHandler::AddTween(engine::TweenPosition(GetTransform(), spawnPos, kSpawnSlideSeconds), "spawn");
}

void KnifeController::Throw() {
    // A second tap on the same knife must not add another impulse. isFire is also what lets
    // HandleContact react at all, so it is set before the launch.
    if (isFire) return;
    isFire = true;
    if (HitBox) HitBox->SetEnabled(true);
    if (!rb) return;
    // The resting knife is kinematic, and a kinematic body does not respond to impulses, so the
    // type has to change first. With a mass of 1 and a speed of 40, the knife leaves at 40 units
    // per second.
    rb->SetType(engine::BodyType::Dynamic);
    rb->AddImpulse({0.0f, speed});
}

void KnifeController::OnCollisionEnter(const engine::Collision& collision) {
    OnCheckCollision(collision);
}

void KnifeController::OnCheckCollision(const engine::Collision& contact) {
    HandleContact(contact, {});
}

void KnifeController::IAttack(MonsterController& /*monster*/, int /*CritDmgCoeff*/) {}

void KnifeController::DoSkill(MonsterController& /*monster*/) {}

// Critical points are separate objects that carry a WeakPoint, so the monster is found through
// that link; other contacts are expected to have the MonsterController on the touched object
// itself. The result is null when the needed component is absent.
MonsterController* KnifeController::MonsterOf(const engine::Collision& contact) {
    if (!contact.other) return nullptr;
    if (contact.CompareTag(kTagDeadpoint) || contact.CompareTag(kTagWeakpoint)) {
        WeakPoint* point = contact.other->GetComponent<WeakPoint>();
        return point ? point->GetMonster() : nullptr;
    }
    return contact.other->GetComponent<MonsterController>();
}

// The first matching tag decides, in this order: dead point, weak point, shield, knife, body, satellite.
// A critical hit deals its damage before the knife sticks; a plain hit sticks first.
void KnifeController::HandleContact(const engine::Collision& contact, const KnifeHitRules& rules) {
    // A knife still waiting at the spawn point ignores whatever touches it.
    if (!isFire || !contact.other) return;
    const bool deadPoint = contact.CompareTag(kTagDeadpoint);
    if (deadPoint || contact.CompareTag(kTagWeakpoint)) {
        // Only one critical hit counts per throw. isHitted is deliberately not tested here: a
        // knife that touched the body first may still be upgraded to a critical hit.
        if (isWeakPoint || isDeadPoint) return;
        if (rules.haptics) VibrationManager::Play(VIBRATION_TYPE::MEDIUM);
        SoundManager::Play(Sound::HIT_WEAKPOINT);
        MonsterController* monster = MonsterOf(contact);
        if (!monster) return;
        if (deadPoint)
            HitCriticalPoint(*monster, rules.deadPointCoeff, rules.deadPointRefund, true);
        else
            HitCriticalPoint(*monster, rules.weakPointCoeff, rules.weakPointRefund, false);
        return;
    }
    if (contact.CompareTag(kTagShieldpoint)) {
        // A knife that already stuck in the monster or bounced keeps that outcome, even if a
        // shield touches it afterwards.
        if (isHitted) return;
        if (rules.haptics) VibrationManager::Play(VIBRATION_TYPE::FAILURE);
        Reflect();
        return;
    }
    if (contact.CompareTag(kTagKnife)) {
        if (isHitted) return;
        const KnifeController* other = contact.other->GetComponent<KnifeController>();
        // Only a knife that has been thrown makes this one bounce; one that is still resting is
        // passed over.
        if (!other || !other->isFire) return;
        isHitted = true;
        Reflect();
        return;
    }
    if (contact.CompareTag(kTagMonster)) {
        // Once a critical point or an earlier contact has decided the throw, touching the body
        // adds no second plain hit.
        if (isWeakPoint || isDeadPoint || isHitted) return;
        MonsterController* monster = contact.other->GetComponent<MonsterController>();
        if (!monster) return;
        SoundManager::Play(Sound::HIT_NORMAL);
        if (rules.haptics) VibrationManager::Play(VIBRATION_TYPE::SOFT);
        HitMonsterBody(*monster, rules.bodyCoeff);
        return;
    }
    if (contact.CompareTag(kTagSatellite)) {
        SatelliteController* satellite = contact.other->GetComponent<SatelliteController>();
        if (!satellite) return;
        SoundManager::Play(Sound::HIT_NORMAL);
        if (rules.haptics) VibrationManager::Play(VIBRATION_TYPE::SOFT);
        HitSatellite(*satellite);
    }
}

void KnifeController::HitCriticalPoint(MonsterController& monster, const int coefficient,
                                       const int refundFactor, const bool deadPoint) {
    if (isHitted) {
        // The knife had already stuck as a plain hit: that hit is given back, so the critical one counts
        // alone, and its damage number goes.
        monster.MonsterData.HP += refundFactor * Damage;
        // This has to come before the attack, which may put up a number of its own that could then
        // be the one hidden. With Damage 10, a plain hit takes 10, the refund gives 10 back and a
        // dead point at coefficient 3 takes 30, so the net loss is 30 and not 40.
        HideOneDamageNumber();
        IAttack(monster, coefficient);
        if (IHitEffects* effects = Locator::Get<IHitEffects>()) effects->ShowCriticalFX();
        if (deadPoint)
            isDeadPoint = true;
        else
            isWeakPoint = true;
    } else {
        IAttack(monster, coefficient);
        if (IHitEffects* effects = Locator::Get<IHitEffects>()) effects->ShowCriticalFX();
        isWeakPoint = true;
    }
    // OnKnifeHit stops the body, parents the knife to the monster and sets isHitted, so the test
    // of isHitted above has to run before it.
    monster.OnKnifeHit(*this);
    ShowHitFX(monster);
    DoSkill(monster);
}

// Sticking comes before the attack, so the knife is already in ListKnivesHit if this damage kills
// the monster and starts the release.
void KnifeController::HitMonsterBody(MonsterController& monster, const int coefficient) {
    if (SpriteView) engine::KillTweens(*SpriteView);
    monster.OnKnifeHit(*this);
    ShowHitFX(monster);
    IAttack(monster, coefficient);
    DoSkill(monster);
}

// The knife is handed to the satellite instead of the monster, so the monster's HP and
// ListKnivesHit stay as they are, and DoSkill is not run.
void KnifeController::HitSatellite(SatelliteController& satellite) {
    if (SpriteView) engine::KillTweens(*SpriteView);
    satellite.OnKnifeHit(*this);
    satellite.OnDamage(Damage, false);
    if (IHitEffects* effects = Locator::Get<IHitEffects>()) effects->ShowNormalHitFX(GetTransform().Position());
}

void KnifeController::ShowHitFX(const MonsterController& monster) const {
    IHitEffects* effects = Locator::Get<IHitEffects>();
    if (!effects) return;
    const engine::Vec3 position = GetTransform().Position();
    if (monster.MonsterData.TYPE_MONSTER == TYPE_MONSTER::BONUS)
        effects->ShowCoinHitFX(position);
    else
        effects->ShowNormalHitFX(position);
}

void KnifeController::HideOneDamageNumber() {
    ObjectPooling* texts = Locator::Get<ObjectPooling>();
    if (!texts) return;
    if (engine::GameObject* number = texts->GetActiveObject(IDamageText::kPopupTextKey))
        number->SetActive(false);
}

void KnifeController::Reflect() {
    if (IHitEffects* effects = Locator::Get<IHitEffects>()) effects->ShowReflectFX(GetTransform().Position());
    SoundManager::Play(Sound::REFLECT_KNIFE);
    // With both flags set, later shield, knife and body contacts are refused by HandleContact, so
    // the spent knife cannot score or bounce again.
    isFire = true;
    isHitted = true;
    if (HitBox) {
        // Switching the collider off and making it a trigger lets the falling knife pass through
        // the others. Throw turns it on again and OnReset makes it solid.
        HitBox->SetEnabled(false);
        HitBox->SetIsTrigger(true);
    }
    if (rb) {
        engine::Random& random = GetRandom();
        rb->SetFreezeRotation(false);
        // The upward speed is cleared first, so the downward impulse alone sets the fall: at a
        // mass of 1 that is 30 units per second, whatever the throw speed was. The spin comes to
        // between 500 and 1250 degrees per second.
        rb->SetVelocity({});
        rb->SetAngularVelocity(random.Range(kReflectSpinMin, kReflectSpinMax) * kSpinUnit);
        rb->AddImpulse({random.Range(-kReflectSideImpulse, kReflectSideImpulse), kReflectDropImpulse});
    }
    DestroySelf();
}

void KnifeController::ReleaseFrom(const int sortingOrder) {
    // The knife leaves the monster or satellite first, so it no longer turns with it or gets
    // hidden along with it while it falls.
    SmartPool::ParentToPool(GetGameObject());
    if (HitBox) {
        HitBox->SetEnabled(false);
        HitBox->SetIsTrigger(true);
    }
    if (rb) {
        engine::Random& random = GetRandom();
        // Sticking had made the body kinematic with frozen rotation; both must be undone for
        // gravity, the spin and the impulse to act.
        rb->SetType(engine::BodyType::Dynamic);
        rb->SetGravityScale(MonsterController::kReleaseGravityScale);
        rb->SetFreezeRotation(false);
        rb->SetAngularVelocity(random.Range(-kReleaseSpin, kReleaseSpin) * kSpinUnit);
        rb->AddImpulse({random.Range(-kReleaseSideImpulse, kReleaseSideImpulse),
                        random.Range(kReleaseUpImpulseMin, kReleaseUpImpulseMax)});
    }
    if (SpriteView) SpriteView->SetSortingOrder(sortingOrder);
    DestroySelf();
}

void KnifeController::DestroySelf() {
    // With no sprite there is nothing to fade and no tween to call back, so the knife goes to its
    // pool at once.
    if (!SpriteView) {
        IDeactive();
        return;
    }
    engine::TweenAlpha(*SpriteView, 0.0f, kFadeOutSeconds).OnComplete([this] { IDeactive(); });
}

void KnifeController::SetAlpha(const float alpha) {
    if (SpriteView) Utils::SetAlpha(*SpriteView, alpha);
}
