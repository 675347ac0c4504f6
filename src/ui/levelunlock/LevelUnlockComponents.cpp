/*
 * Ties each level-prize component type to a registry name spelled exactly like its class, so a
 * lookup by that name finds the type; the registry belongs to the caller and is not kept here.
 */
#include "ui/levelunlock/LevelUnlockComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/levelunlock/LevelPrizeItemUI.h"
#include "ui/levelunlock/LevelUnlock_PreviewPopup.h"
#include "ui/levelunlock/pfb_LevelUnlockReward.h"
#include "ui/pager/PageSwiper.h"

void RegisterLevelUnlockComponents(engine::ComponentRegistry& registry) {
    registry.Register<LevelPrizeItemUI>("LevelPrizeItemUI");
    registry.Register<LevelUnlock_PreviewPopup>("LevelUnlock_PreviewPopup");
    registry.Register<pfb_LevelUnlockReward>("pfb_LevelUnlockReward");
}
