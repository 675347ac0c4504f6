#pragma once

#include "gameplay/NormalKnifeController.h"

// After a hit that stuck in the monster, every shield of the monster goes (until its next reset) and
// the Excalibur burst plays on it.
class Excalibur : public NormalKnifeController {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        NormalKnifeController::DeclareFields(f);
    }

    void DoSkill(MonsterController& monster) override;
};
