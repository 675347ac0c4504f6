/*
 * The bonus hit passes plain Damage, with no weak or dead point coefficient applied.
 */
#include "gameplay/knives/Chainsaw.h"

#include "engine/core/Random.h"
#include "gameplay/MonsterController.h"

void Chainsaw::DoSkill(MonsterController& monster) {
    if (GetRandom().Range(0, kDrawCount) == kLuckyDraw) monster.OnDamage(Damage, false);
}
