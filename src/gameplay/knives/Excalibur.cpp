/*
 * Switches off the monster's listed shields, then requests the burst, so the shields go even
 * without an effect controller. They stay in the list, merely inactive.
 */
#include "gameplay/knives/Excalibur.h"

#include "core/Locator.h"
#include "engine/scene/GameObject.h"
#include "gameplay/MonsterController.h"
#include "gameplay/ShieldController.h"
#include "gameplay/effects/EffectController.h"

void Excalibur::DoSkill(MonsterController& monster) {
    for (ShieldController* shield : monster.ListShield)
        if (shield) shield->GetGameObject().SetActive(false);
    if (EffectController* effects = Locator::Get<EffectController>()) effects->DoExcalibur(&monster);
}
