/*
 * Ties each reward component type to the string name it is registered under, so the names here
 * must match those used to look the components up.
 */
#include "ui/reward/RewardComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/reward/UI_ItemWeapon.h"
#include "ui/reward/pfb_MultiKnifeReward.h"

void RegisterRewardComponents(engine::ComponentRegistry& registry) {
    registry.Register<UI_ItemWeapon>("UI_ItemWeapon");
    registry.Register<pfb_MultiKnifeReward>("pfb_MultiKnifeReward");
}
