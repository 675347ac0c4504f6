/*
 * Polls a watched part of the monster and kills the spin tween when that part points to
 * screen-left. Two flags drive the loop: m_Stopped while the monster is held, and m_Released from
 * the moment a new knife sticks until the part has turned away. Disabling the component hides the
 * hand and starts the spin again.
 */
#include "gameplay/SlowMonsterController.h"

#include <cmath>

#include "core/Locator.h"
#include "engine/scene/Transform.h"
#include "gameplay/ILevelHud.h"
#include "gameplay/MonsterController.h"

float SlowMonsterController::AngleToLeft(const engine::Vec2 up) {
    const float length = std::sqrt(up.x * up.x + up.y * up.y);
    if (length <= 0.0f) return 0.0f;
    // The cosine is the dot product with (-1, 0): up (0, 1) gives 90 degrees, (1, 0) gives 180.
    // The clamp keeps rounding from pushing acos out of its domain.
    const float cosine = std::clamp(-up.x / length, -1.0f, 1.0f);
    return std::acos(cosine) / engine::kDegToRad;
}

void SlowMonsterController::OnEnable() {
    m_Stopped = false;
    m_Released = false;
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
        const bool facing = AngleToLeft(TargetCompare->Up()) < kStopWithinDegrees;
        // Checked before the angle, because the part is still facing left when the knife sticks.
        if (m_Stopped && MonsterController->ListKnivesHit.size() > m_KnivesAtStop) {
            m_Stopped = false;
            m_Released = true;
            ShowHand(false);
            MonsterController->Rotate();
            continue;
        }
        if (!facing) {
            m_Released = false;
            continue;
        }
        if (m_Stopped || m_Released) continue;
        MonsterController->TWRotation.Kill();
        m_Stopped = true;
        m_KnivesAtStop = MonsterController->ListKnivesHit.size();
        ShowHand(true);
    }
}

void SlowMonsterController::ShowHand(const bool active) const {
    if (ILevelHud* hud = Locator::Get<ILevelHud>()) hud->ActiveHandTutorial(active);
}
