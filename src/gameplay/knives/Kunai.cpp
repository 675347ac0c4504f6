/*
 * Adds a flat bonus when isWeakPoint is set, independent of the knife's Damage.
 */
#include "gameplay/knives/Kunai.h"

#include "gameplay/MonsterController.h"

void Kunai::DoSkill(MonsterController& monster) {
    if (isWeakPoint) monster.OnDamage(WeakPointDamage, false);
}
