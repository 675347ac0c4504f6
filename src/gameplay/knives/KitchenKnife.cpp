/*
 * Draws for an extra knife and adds it through the level controller; with no controller present, a
 * winning draw gives nothing.
 */
#include "gameplay/knives/KitchenKnife.h"

#include "engine/core/Random.h"
#include "gameplay/GameController.h"
#include "core/Locator.h"

void KitchenKnife::DoSkill(MonsterController& /*monster*/) {
    if (GetRandom().Range(0, kDrawCount) != kLuckyDraw) return;
    if (GameController* level = Locator::Get<GameController>()) level->SetTimeHits(level->TimeHits() + 1);
}
