#pragma once

#include "gameplay/NormalKnifeController.h"

// The shared contact rules with doubled coefficients and refunds against chest (BONUS) monsters, and no
// haptics at all. No skill.
class GoldenKnife : public NormalKnifeController {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        NormalKnifeController::DeclareFields(f);
    }

    // Dead point x6 (refund 3 x Damage when already stuck), weak point x4 (refund 2 x Damage), body x2
    // against a BONUS monster; the shared numbers otherwise.
    static KnifeHitRules RulesAgainst(const MonsterController* monster);

    void OnCheckCollision(const engine::Collision& contact) override;
    void DoSkill(MonsterController& monster) override;
};
