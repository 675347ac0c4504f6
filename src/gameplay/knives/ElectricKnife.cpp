/*
 * Scales a bonus hit by the stuck count, skipping zero because the factor would become -1.
 */
#include "gameplay/knives/ElectricKnife.h"

#include "gameplay/MonsterController.h"

void ElectricKnife::DoSkill(MonsterController& monster) {
    const int stuck = monster.HittedCount();
    if (stuck != 0) monster.OnDamage(Damage * (stuck - 1), false);
}
