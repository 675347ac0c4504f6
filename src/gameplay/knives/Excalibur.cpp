#include "gameplay/knives/Excalibur.h"

#include "engine/scene/GameObject.h"
#include "gameplay/GameplayLinks.h"
#include "gameplay/MonsterController.h"
#include "gameplay/ShieldController.h"
#include "gameplay/effects/EffectController.h"

void Excalibur::DoSkill(MonsterController& monster) {
    for (ShieldController* shield : monster.ListShield)
        if (shield) shield->GetGameObject().SetActive(false);
    if (EffectController* effects = gameplay::Effects()) effects->DoExcalibur(&monster);
}
