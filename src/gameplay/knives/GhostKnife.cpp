/*
 * Runs a knife whose collider is either solid or piercing: a reset draws the mode, a contact while
 * piercing starts a timer, and the timer's end clears the hit flags and draws again. isWeakPoint
 * and isDeadPoint are set together here and act as a lock that allows one monster hit per arming.
 * Alongside this, waiting, throwing and returning to the pool keep the sprite's masking and the
 * glitch overlay in step.
 */
#include "gameplay/knives/GhostKnife.h"

#include "core/Locator.h"
#include "core/TweenHandler.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Contact.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/IHitEffects.h"
#include "gameplay/MonsterController.h"
#include "gameplay/SatelliteController.h"
#include "gameplay/WeakPoint.h"
#include "gameplay/effects/EffectController.h"
#include "services/SoundManager.h"

namespace {

constexpr const char* kSpawnKey = "spawn";

void SetGlitch(const bool active) {
    if (EffectController* effects = Locator::Get<EffectController>()) effects->DoGlitchVFX(active);
}

}  // namespace

void GhostKnife::OnReset() {
    tempTw.Kill();
    NormalKnifeController::OnReset();
    // A knife sent home while it waited behind the overlay comes back visible.
    if (SpriteView) SpriteView->SetMaskInteraction(engine::SpriteMaskInteraction::None);
    // Must follow the shared reset, which makes the collider solid, because a failed draw leaves
    // the collider as it is.
    SetPiercing(Ratio);
}

void GhostKnife::MoveToSpawn(const engine::Vec3 spawnPos) {
    engine::Tween slide =
        engine::TweenPosition(GetTransform(), spawnPos, kSpawnSlideSeconds).OnComplete([this] {
            // A knife thrown during its slide must stay visible in flight.
            if (isFire) return;
            if (SpriteView) SpriteView->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
            SetGlitch(true);
        });
    TweenHandler::AddTween(slide, kSpawnKey);
}

void GhostKnife::Throw() {
    if (!isFire) {
        if (SpriteView) SpriteView->SetMaskInteraction(engine::SpriteMaskInteraction::None);
        SetGlitch(false);
    }
    NormalKnifeController::Throw();
}

void GhostKnife::IDeactive() {
    // A knife in flight or already inactive leaves the overlay alone, since it may by then belong
    // to the next waiting ghost knife. The state is read before the shared return can change it.
    if (!isFire && GetGameObject().ActiveSelf()) SetGlitch(false);
    NormalKnifeController::IDeactive();
}

bool GhostKnife::IsPiercing() const {
    return HitBox && HitBox->IsTrigger();
}

void GhostKnife::SetPiercing(const int chance) {
    // The upper bound is excluded, so a chance of 30 wins on draws 1 to 30, 0 cannot win and 100
    // cannot lose.
    if (GetRandom().Range(1, 101) <= chance && HitBox) HitBox->SetIsTrigger(true);
}

void GhostKnife::OnTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.other || !IsPiercing()) return;
    const engine::GameObject& other = *contact.other;
    // Satellites do not use the one-hit lock: they take damage on each piercing contact, even
    // after the monster's hit is spent.
    if (other.CompareTag("Satellite")) {
        SoundManager::Play(SoundManager::SoundType::HIT_NORMAL);
        if (IHitEffects* overlay = Locator::Get<IHitEffects>()) overlay->ShowNormalHitFX(GetTransform().Position());
        if (auto* satellite = other.GetComponent<SatelliteController>()) satellite->OnDamage(Damage, false);
    } else if (!HitMonsterPart(other)) {
        return;
    }
    // Also reached when the monster's hit is already spent, so the delay counts from the last
    // contact: touches at 0 s and 0.1 s re-arm the knife at 0.6 s.
    ReactiveHitBox();
}

bool GhostKnife::HitMonsterPart(const engine::GameObject& other) {
    int coefficient = 0;
    MonsterController* monster = nullptr;
    if (other.CompareTag("Monster")) {
        coefficient = 1;
        monster = other.GetComponentInParent<MonsterController>();
    } else if (other.CompareTag("Weakpoint") || other.CompareTag("Deadpoint")) {
        coefficient = other.CompareTag("Weakpoint") ? 2 : 3;
        if (auto* point = other.GetComponent<WeakPoint>()) monster = point->GetMonster();
    } else {
        return false;
    }
    // Still true without dealing damage, because the part was recognised and the caller must
    // restart the timer.
    if (isWeakPoint || isDeadPoint || !monster) return true;
    SoundManager::Play(coefficient == 1 ? SoundManager::SoundType::HIT_NORMAL
                                         : SoundManager::SoundType::HIT_WEAKPOINT);
    IHitEffects* overlay = Locator::Get<IHitEffects>();
    if (overlay && coefficient == 2) overlay->ShowCriticalFX();
    if (overlay && coefficient == 3) overlay->ShowDeadFX();
    // Both flags are set whichever part was struck, and before the attack, so later contacts find
    // the hit spent until Rearm.
    isWeakPoint = true;
    isDeadPoint = true;
    ShowHitFX(*monster);
    IAttack(*monster, coefficient);
    return true;
}

void GhostKnife::ReactiveHitBox() {
    tempTw.Kill();
    tempTw = GetRuntime().Tweens().DelayedCall(kRearmSeconds, [this] { Rearm(); }).SetTarget(*this);
}

void GhostKnife::Rearm() {
    isHitted = false;
    isWeakPoint = false;
    isDeadPoint = false;
    const engine::Vec3 scale = GetTransform().LocalScale();
    // Only the sign of y changes, so a second re-arm turns the knife back: 0.5, then -0.5, then
    // 0.5.
    GetTransform().SetLocalScale({scale.x, -scale.y, 0.0f});
    if (HitBox) HitBox->SetIsTrigger(false);
    SetPiercing(Ratio);
}
