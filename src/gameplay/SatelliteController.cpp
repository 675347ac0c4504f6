/*
 * Carries an obstacle around its target and collects the knives that stick in it. Each activation
 * restores the starting pose and holds the orbit until a delayed call sets isAllowedToRotate,
 * after which Update moves it a step per frame. Stuck knives become children and ride along, until
 * damage takes Hp below zero and the release routine lets them go and returns the object to its
 * pool.
 */
#include "gameplay/SatelliteController.h"

#include "core/Delegate.h"
#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/SmartPool.h"
#include "engine/math/Vec.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/KnifeController.h"
#include "gameplay/MonsterController.h"

namespace {
constexpr std::size_t kKnivesHitCapacity = 16;
}

void SatelliteController::Awake() {
    // The orbit moves the transform, so the starting pose is kept here for OnEnable to restore on
    // every reuse.
    InitPos = GetTransform().LocalPosition();
    InitEuler = GetTransform().LocalRotation();
    ListKnivesHit.reserve(kKnivesHitCapacity);
}

void SatelliteController::Start() {
    EventHandler::RegisterEvent(EventID::m_deactive, Delegate<>::Bind<&SatelliteController::IDeactive>(this));
    m_Registered = true;
}

void SatelliteController::OnDestroy() {
    // An object destroyed before Start ran has no handler to remove.
    if (m_Registered)
        EventHandler::UnregisterEvent(EventID::m_deactive,
                                      Delegate<>::Bind<&SatelliteController::IDeactive>(this));
}

// The orbit waits for the monster's introduction; a wait started by an earlier activation is not
// cancelled and may start the orbit early.
void SatelliteController::OnEnable() {
    engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(InitPos);
    transform.SetLocalRotation(InitEuler);
    isAllowedToRotate = false;
    Hp = 1;
    if (SpriteView) SpriteView->SetEnabled(true);
    if (CircleCollider) CircleCollider->SetEnabled(true);
    ListKnivesHit.clear();
    if (!Target) return;
    const float delay = TargetIsBoss() ? kOrbitDelayBossSeconds : kOrbitDelaySeconds;
    GetRuntime().Tweens().DelayedCall(delay, [this] { isAllowedToRotate = true; }).SetTarget(*this);
}

bool SatelliteController::TargetIsBoss() const {
    // The boss flag is read from the record held by the monster above Target, not above this
    // object.
    const MonsterController* monster = Target->GetGameObject().GetComponentInParent<MonsterController>(true);
    return monster && monster->MonsterData.TYPE_MONSTER == TYPE_MONSTER::BOSS;
}

void SatelliteController::Update() {
    if (!isAllowedToRotate || !Target) return;
    // With Speed 9 and Clockwise 1, a frame of 0.02 s turns by -1.8 degrees.
    const float degrees = -GetTime().DeltaTime() * static_cast<float>(Speed * Clockwise) * kDegreesPerSpeed;
    engine::Transform& transform = GetTransform();
    const engine::Vec2 centre = Target->Position().XY();
    const engine::Vec3 position = transform.Position();
    // Rotating the offset from the centre keeps the radius; the same angle is added to the
    // rotation below, so the same side keeps facing the centre.
    const engine::Vec2 offset = engine::Rotate(position.XY() - centre, degrees);
    transform.SetPosition({centre.x + offset.x, centre.y + offset.y, position.z});
    transform.SetRotation(transform.Rotation() + degrees);
}

void SatelliteController::OnKnifeHit(KnifeController& knife) {
    ListKnivesHit.push_back(&knife);
    if (engine::Rigidbody2D* body = knife.rb) {
        body->SetType(engine::BodyType::Kinematic);
        body->SetVelocity({});
    }
    knife.GetGameObject().SetParent(&GetGameObject(), true);
    knife.isHitted = true;
}

void SatelliteController::OnDamage(const int damage, bool /*isCrit*/) {
    Hp -= damage;
    // An inactive satellite still loses Hp but starts no release.
    if (Hp < 0 && GetGameObject().ActiveInHierarchy()) StartRoutine(Release());
}

engine::Routine SatelliteController::Release() {
    engine::KillTweens(GetTransform());
    const int order = (SpriteView ? SpriteView->SortingOrder() : 0) + 1;
    // The knives are children of this object, so they are let go before it returns to the pool,
    // drawn one order above its sprite.
    for (KnifeController* knife : ListKnivesHit)
        if (knife) knife->ReleaseFrom(order);
    SmartPool::ReturnToPool(GetGameObject());
    // A co_await is what makes this body a coroutine; all the work is done before it.
    co_await engine::NextFrame();
}

void SatelliteController::IDeactive() {
    // One that is already switched off is not returned a second time.
    if (!GetGameObject().ActiveSelf()) return;
    SmartPool::ReturnToPool(GetGameObject());
}
