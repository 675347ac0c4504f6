#pragma once

#include "gameplay/NormalKnifeController.h"

// After a hit that stuck in the monster, one chance in 6 of one knife more (the level controller caps
// the count at 10).
class KitchenKnife : public NormalKnifeController {
public:
    // A draw of 0..5 equal to this gives the knife.
    static constexpr int kDrawCount = 6;
    static constexpr int kLuckyDraw = 5;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        NormalKnifeController::DeclareFields(f);
    }

    void DoSkill(MonsterController& monster) override;
};
