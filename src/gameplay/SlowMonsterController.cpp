#include "gameplay/SlowMonsterController.h"

float SlowMonsterController::AngleToLeft(engine::Vec2) {
    return 0;
}
void SlowMonsterController::OnEnable() {}
void SlowMonsterController::OnDisable() {}
engine::Routine SlowMonsterController::CheckRoutine() {
    co_return;
}
void SlowMonsterController::ShowHand(bool) const {}
