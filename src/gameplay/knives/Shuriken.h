#pragma once

#include "gameplay/NormalKnifeController.h"

// After a critical hit (a weak point, or a dead point before sticking), an extra hit of 20.
class Shuriken : public NormalKnifeController {
public:
    static constexpr int kWeakPointDamage = 20;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        NormalKnifeController::DeclareFields(f);
    }

    void DoSkill(MonsterController& monster) override;
};
