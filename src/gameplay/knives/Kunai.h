#pragma once

#include <cstdint>

#include "gameplay/NormalKnifeController.h"

// After a critical hit (a weak point, or a dead point before sticking), an extra hit of WeakPointDamage.
class Kunai : public NormalKnifeController {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        NormalKnifeController::DeclareFields(f);
        f.Add("WeakPointDamage", &Kunai::WeakPointDamage);
    }

    void DoSkill(MonsterController& monster) override;

    std::int32_t WeakPointDamage = 5;
};
