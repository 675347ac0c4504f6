#include "gameplay/KnifeController.h"

void KnifeController::IDeactive() {}
void KnifeController::OnReset() {}
void KnifeController::MoveToSpawn(engine::Vec3) {}
void KnifeController::Throw() {}
void KnifeController::OnCheckCollision(const engine::Collision&) {}
void KnifeController::IAttack(MonsterController&, int) {}
void KnifeController::DoSkill(MonsterController&) {}
void KnifeController::Reflect() {}
void KnifeController::DestroySelf() {}
void KnifeController::SetAlpha(float) {}
void KnifeController::ReleaseFrom(int) {}
void KnifeController::OnCollisionEnter(const engine::Collision&) {}
MonsterController* KnifeController::MonsterOf(const engine::Collision&) {
    return nullptr;
}
void KnifeController::Awake() {}
void KnifeController::Start() {}
void KnifeController::OnDestroy() {}
void KnifeController::HandleContact(const engine::Collision&, const KnifeHitRules&) {}
void KnifeController::HitCriticalPoint(MonsterController&, int, int, bool) {}
void KnifeController::HitMonsterBody(MonsterController&, int) {}
void KnifeController::HitSatellite(SatelliteController&) {}
void KnifeController::ShowHitFX(const MonsterController&) const {}
void KnifeController::HideOneDamageNumber() {}
