/*
 * Binds component names to their classes, directly for the general UI pieces and through one
 * function per feature for the rest. All of them fill the same registry, passed along by
 * reference.
 */
#include "ui/UiGameComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "ui/AddRenderCamera2Canvas.h"
#include "ui/Curt_Button.h"
#include "ui/Empty4Raycast.h"
#include "ui/FixResolution.h"
#include "ui/bag/BagComponents.h"
#include "ui/challenge/ChallengeComponents.h"
#include "ui/effects/UiEffectComponents.h"
#include "ui/levelunlock/LevelPrizeItemUI.h"
#include "ui/levelunlock/LevelUnlockComponents.h"
#include "ui/pfb_Gameplay.h"
#include "ui/popups/PopupComponents.h"
#include "ui/rating/pfb_RatePrompt.h"
#include "ui/reward/RewardComponents.h"
#include "ui/splash/SplashScreenIOS.h"
#include "ui/tutorial/TutorialComponents.h"

void RegisterUiGameComponents(engine::ComponentRegistry& registry) {
    // The name is a plain string, independent of the class identifier, so renaming a class leaves
    // its registered name as it was.
    registry.Register<AddRenderCamera2Canvas>("AddRenderCamera2Canvas");
    registry.Register<FixResolution>("FixResolution");
    registry.Register<Empty4Raycast>("Empty4Raycast");
    registry.Register<Curt_Button>("Curt_Button");
    registry.Register<pfb_Gameplay>("pfb_Gameplay");
    registry.Register<SplashScreenIOS>("SplashScreenIOS");
    registry.Register<pfb_RatePrompt>("pfb_RatePrompt");
    RegisterPopupComponents(registry);
    RegisterUiEffectComponents(registry);
    RegisterChallengeComponents(registry);
    RegisterTutorialComponents(registry);
    RegisterRewardComponents(registry);
    // This call also brings in PageSwiper, which the prize list uses too, so leaving it out would
    // affect more than the bag.
    RegisterBagComponents(registry);
    RegisterLevelUnlockComponents(registry);
}
