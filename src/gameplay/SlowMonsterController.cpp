#include "gameplay/SlowMonsterController.h"

#include <cmath>

#include "core/Locator.h"
#include "engine/scene/Transform.h"
#include "gameplay/ILevelHud.h"
#include "gameplay/MonsterController.h"

float SlowMonsterController::AngleToLeft(const engine::Vec2 up) {
    const float length = std::sqrt(up.x * up.x + up.y * up.y);
    if (length <= 0.0f) return 0.0f;
    const float cosine = std::clamp(-up.x / length, -1.0f, 1.0f);
    return std::acos(cosine) / engine::kDegToRad;
}

void SlowMonsterController::OnEnable() {
    StartRoutine(CheckRoutine());
}

void SlowMonsterController::OnDisable() {
    ShowHand(false);
    if (MonsterController) MonsterController->Rotate();
}

engine::Routine SlowMonsterController::CheckRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds(kCheckSeconds);
        if (!TargetCompare || !MonsterController) continue;
        if (AngleToLeft(TargetCompare->Up()) >= kStopWithinDegrees) continue;
        MonsterController->TWRotation.Kill();
        ShowHand(true);
    }
}

void SlowMonsterController::ShowHand(const bool active) const {
    if (ILevelHud* hud = Locator::Get<ILevelHud>()) hud->ActiveHandTutorial(active);
}
