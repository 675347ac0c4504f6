#include "gameplay/SatelliteController.h"

void SatelliteController::OnKnifeHit(KnifeController&) {}
void SatelliteController::OnDamage(int, bool) {}
void SatelliteController::IDeactive() {}
void SatelliteController::Awake() {}
void SatelliteController::OnEnable() {}
void SatelliteController::Start() {}
void SatelliteController::Update() {}
void SatelliteController::OnDestroy() {}
engine::Routine SatelliteController::Release() {
    co_return;
}
bool SatelliteController::TargetIsBoss() const {
    return false;
}
