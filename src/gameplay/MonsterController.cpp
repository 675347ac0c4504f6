#include "gameplay/MonsterController.h"

void MonsterController::LoadData(const ::LevelData&, const ::MonsterData&) {}
void MonsterController::OnKnifeHit(KnifeController&) {}
void MonsterController::OnDamage(int, bool) {}
void MonsterController::Freeze(float) {}
void MonsterController::Rotate() {}
void MonsterController::ResetScale() {}
void MonsterController::IDeactive() {}
void MonsterController::CheckEditorChange() {}
std::int32_t MonsterController::TruncateHp(float) {
    return 0;
}
float MonsterController::BonusHp(std::int32_t, std::int32_t, bool, std::int32_t) {
    return 0;
}
float MonsterController::CycleTime(float, std::int32_t) {
    return 0;
}
void MonsterController::Awake() {}
void MonsterController::OnEnable() {}
void MonsterController::Start() {}
void MonsterController::OnDestroy() {}
void MonsterController::ResetSpin() {}
void MonsterController::DoRotate4005() {}
void MonsterController::Shake() {}
engine::Routine MonsterController::ReleaseAllKnives() {
    co_return;
}
void MonsterController::SetPartsActive(bool) {}
