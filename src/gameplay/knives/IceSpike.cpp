/*
 * Leaves the freezing to the monster: at 0.3, a 2 s turn takes 2.6 s.
 */
#include "gameplay/knives/IceSpike.h"

#include "gameplay/MonsterController.h"

void IceSpike::DoSkill(MonsterController& monster) {
    monster.Freeze(kFreezeRatio);
}
