#include "ui/UiGameComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "ui/AddRenderCamera2Canvas.h"
#include "ui/Curt_Button.h"
#include "ui/Empty4Raycast.h"
#include "ui/FixResolution.h"
#include "ui/NextPrizePreview.h"
#include "ui/challenge/ChallengeComponents.h"
#include "ui/effects/UiEffectComponents.h"
#include "ui/pfb_Gameplay.h"
#include "ui/tutorial/TutorialComponents.h"
#include "ui/popups/PopupComponents.h"
#include "ui/rating/pfb_RatePrompt.h"
#include "ui/splash/SplashScreenIOS.h"

void RegisterUiGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<AddRenderCamera2Canvas>("AddRenderCamera2Canvas");
    registry.Register<FixResolution>("FixResolution");
    registry.Register<Empty4Raycast>("Empty4Raycast");
    registry.Register<Curt_Button>("Curt_Button");
    registry.Register<NextPrizePreview>("NextPrizePreview");
    registry.Register<pfb_Gameplay>("pfb_Gameplay");
    registry.Register<SplashScreenIOS>("SplashScreenIOS");
    registry.Register<pfb_RatePrompt>("pfb_RatePrompt");
    RegisterPopupComponents(registry);
    RegisterUiEffectComponents(registry);
    RegisterChallengeComponents(registry);
    RegisterTutorialComponents(registry);
}
