#pragma once

#include "gameplay/NormalKnifeController.h"

// A bottle that meets a bottle stuck in the monster smashes it (the stuck one goes back to its pool with
// a burst of glass) and then bounces off where it stood, as off any knife. No skill.
class BrokenBottle : public NormalKnifeController {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        NormalKnifeController::DeclareFields(f);
    }

    void OnCheckCollision(const engine::Collision& contact) override;
    void DoSkill(MonsterController& monster) override;
};
