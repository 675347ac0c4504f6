#pragma once

#include "gameplay/NormalKnifeController.h"

// After a hit that stuck in the monster, one chance in 20 of a second hit of Damage.
class Chainsaw : public NormalKnifeController {
public:
    // A draw of 0..19 equal to this deals the extra hit.
    static constexpr int kDrawCount = 20;
    static constexpr int kLuckyDraw = 5;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        NormalKnifeController::DeclareFields(f);
    }

    void DoSkill(MonsterController& monster) override;
};
