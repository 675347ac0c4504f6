/*
 * Passes a hit on to the monster; coefficient 2 with Damage 3 deals 6, critical.
 */
#include "gameplay/NormalKnifeController.h"

#include "gameplay/MonsterController.h"

void NormalKnifeController::IAttack(MonsterController& monster, const int CritDmgCoeff) {
    monster.OnDamage(CritDmgCoeff * Damage, CritDmgCoeff != 1);
}
