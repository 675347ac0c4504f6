#include "gameplay/knives/KitchenKnife.h"

#include "engine/core/Random.h"
#include "gameplay/GameController.h"
#include "gameplay/effects/EffectServices.h"

void KitchenKnife::DoSkill(MonsterController& /*monster*/) {
    if (GetRandom().Range(0, kDrawCount) != kLuckyDraw) return;
    if (GameController* level = CurrentLevelController()) level->SetTimeHits(level->TimeHits() + 1);
}
