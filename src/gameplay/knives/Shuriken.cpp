/*
 * Adds a second hit of kWeakPointDamage when isWeakPoint is set.
 */
#include "gameplay/knives/Shuriken.h"

#include "gameplay/MonsterController.h"

void Shuriken::DoSkill(MonsterController& monster) {
    if (isWeakPoint) monster.OnDamage(kWeakPointDamage, false);
}
