#pragma once

#include "gameplay/NormalKnifeController.h"

// After a hit that stuck in the monster, an extra hit of Damage for every other knife stuck in it (this
// knife is already counted): the first knife adds a hit of 0, the fourth one of 3 x Damage.
class ElectricKnife : public NormalKnifeController {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        NormalKnifeController::DeclareFields(f);
    }

    void DoSkill(MonsterController& monster) override;
};
