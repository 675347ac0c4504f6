/*
 * Binds the popup component types, and two services, to the names they are registered under. It
 * keeps no state of its own: one call fills the registry passed in. The popup headers only
 * forward-declare engine types such as Button and Text, so their full definitions are included
 * here beside them.
 */
#include "ui/popups/PopupComponents.h"

#include "engine/animation/Animator.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/AdMediationManager.h"
#include "ui/popups/AttPermissionRequest.h"
#include "ui/challenge/BonusModePopup.h"
#include "ui/popups/CongratulationPopup.h"
#include "ui/popups/LevelResetPopup.h"
#include "ui/popups/LosePopup.h"
#include "ui/popups/OPPPopup.h"
#include "ui/popups/PopupText.h"
#include "ui/popups/RewardPopup.h"
#include "ui/popups/SwitchToggle.h"
#include "ui/popups/UI_RewardCoinItem.h"
#include "ui/popups/UI_RewardKnifeItem.h"
#include "ui/popups/pfb_LostConnection.h"
#include "ui/popups/pfb_Message.h"
#include "ui/popups/pfb_Result.h"
#include "ui/popups/pfb_Reward.h"
#include "ui/popups/pfb_Settings.h"

// Each name is spelled exactly like its class. A new popup component needs its own line here, and
// renaming a class does not change the string, so the two must be kept in step by hand.
void RegisterPopupComponents(engine::ComponentRegistry& registry) {
    registry.Register<pfb_Result>("pfb_Result");
    registry.Register<OPPPopup>("OPPPopup");
    registry.Register<LosePopup>("LosePopup");
    registry.Register<LevelResetPopup>("LevelResetPopup");
    registry.Register<RewardPopup>("RewardPopup");
    registry.Register<UI_RewardCoinItem>("UI_RewardCoinItem");
    registry.Register<UI_RewardKnifeItem>("UI_RewardKnifeItem");
    registry.Register<pfb_Reward>("pfb_Reward");
    registry.Register<CongratulationPopup>("CongratulationPopup");
    registry.Register<pfb_Message>("pfb_Message");
    registry.Register<PopupText>("PopupText");
    registry.Register<pfb_Settings>("pfb_Settings");
    registry.Register<SwitchToggle>("SwitchToggle");
    registry.Register<pfb_LostConnection>("pfb_LostConnection");
    // These last two are services, not views; WatchRewardedAd reaches AdMediationManager through
    // the Locator.
    registry.Register<AttPermissionRequest>("AttPermissionRequest");
    registry.Register<AdMediationManager>("AdMediationManager");
}
