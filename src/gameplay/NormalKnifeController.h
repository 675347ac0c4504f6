#pragma once

#include "gameplay/KnifeController.h"

// The plain knife, and the base of every knife kind: a hit deals CritDmgCoeff x Damage, reported as
// critical when the coefficient is not 1.
class NormalKnifeController : public KnifeController {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        KnifeController::DeclareFields(f);
    }

    void IAttack(MonsterController& monster, int CritDmgCoeff) override;
};
