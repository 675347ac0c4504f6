/*
 * Connects panels to gameplay through the Locator, so callers know an interface and not the screen
 * behind it. The HUD answers for three interfaces, the other panels for one each, including the
 * tutorial panel as IInputBlocker.
 */
#include "composition/ScreenBindings.h"

#include "core/Locator.h"
#include "engine/scene/GameObject.h"
#include "gameplay/IDamageText.h"
#include "gameplay/IHitEffects.h"
#include "gameplay/IInputBlocker.h"
#include "gameplay/ILevelHud.h"
#include "gameplay/ILevelResult.h"
#include "ui/UIManager.h"
#include "ui/effects/pfb_ShowEffect.h"
#include "ui/pfb_Gameplay.h"
#include "ui/popups/pfb_Message.h"
#include "ui/popups/pfb_Result.h"
#include "ui/tutorial/pfb_TutorialPanel.h"

namespace {

// The panel is passed twice: as the implementation and as the owner whose life limits the binding.
template <class Interface, class Panel>
void BindPanel(Panel* panel) {
    if (panel) Locator::Bind<Interface>(*panel, *panel);
}

}  // namespace

void BindScreens(const UIManager& screens) {
    pfb_Gameplay* hud = screens.pfb_Gameplay.Get();
    BindPanel<ILevelHud>(hud);
    BindPanel<IChallengeNotice>(hud);
    BindPanel<ITutorialBanner>(hud);
    BindPanel<ILevelResult>(screens.pfb_Result.Get());
    BindPanel<IHitEffects>(screens.pfb_ShowEffect.Get());
    BindPanel<IDamageText>(screens.pfb_Message.Get());
    BindPanel<IInputBlocker>(screens.pfb_TutorialPanel.Get());
}
