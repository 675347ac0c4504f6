/*
 * Picks the contact numbers by the struck monster's type and hands them to the shared contact
 * handling. A null monster gets the default numbers, with haptics still off.
 */
#include "gameplay/knives/GoldenKnife.h"

#include "gameplay/MonsterController.h"

KnifeHitRules GoldenKnife::RulesAgainst(const MonsterController* monster) {
    KnifeHitRules rules;
    rules.haptics = false;
    if (monster && monster->MonsterData.TYPE_MONSTER == TYPE_MONSTER::BONUS) {
        rules.deadPointCoeff = 6;
        rules.deadPointRefund = 3;
        rules.weakPointCoeff = 4;
        rules.weakPointRefund = 2;
        rules.bodyCoeff = 2;
    }
    return rules;
}

void GoldenKnife::OnCheckCollision(const engine::Collision& contact) {
    HandleContact(contact, RulesAgainst(MonsterOf(contact)));
}

void GoldenKnife::DoSkill(MonsterController& /*monster*/) {}
