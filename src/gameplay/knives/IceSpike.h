#pragma once

#include "gameplay/NormalKnifeController.h"

// After a hit that stuck in the monster, the monster freezes: its turns take 1.3 times as long (once per
// level, the monster's rule).
class IceSpike : public NormalKnifeController {
public:
    static constexpr float kFreezeRatio = 0.3f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        NormalKnifeController::DeclareFields(f);
    }

    void DoSkill(MonsterController& monster) override;
};
