/*
 * Walks the player through two presses, from the lose popup's upgrade button to the bag's chest
 * button. Each step presses the real button, then highlights the next one or finishes.
 */
#include "ui/tutorial/Tutorial_01.h"

#include <spdlog/spdlog.h>

#include "core/Locator.h"
#include "ui/UIManager.h"
#include "ui/popups/LosePopup.h"
#include "ui/popups/pfb_Result.h"
#include "ui/tutorial/TutorialSteps.h"
#include "ui/tutorial/pfb_TutorialPanel.h"

using namespace tutorial_steps;

void Tutorial_01::Init() {
    pfb_TutorialPanel* panel = Panel();
    UIManager* screens = Locator::Get<UIManager>();
    if (!panel || !screens || !screens->pfb_Result) return;
    const LosePopup* lose = screens->pfb_Result->LosePopup;
    spdlog::info("The upgrade tutorial starts");
    panel->ActiveNormalPopup(true);
    Highlight(lose ? lose->btnUpgradeWeapon : nullptr, [] { OnClickUpgradeWeapon(); });
}

void Tutorial_01::OnClickUpgradeWeapon() {
    UIManager* screens = Locator::Get<UIManager>();
    const LosePopup* lose = screens && screens->pfb_Result ? screens->pfb_Result->LosePopup : nullptr;
    // Pressed before the next highlight, because the bag's button has to be active by then or
    // Highlight ends the click-through.
    Press(lose ? lose->btnUpgradeWeapon : nullptr);
    Highlight(FindButton(Screen("pfb_Bag"), "btnOpenChest"), [] { OnClickOpenChest(); });
}

void Tutorial_01::OnClickOpenChest() {
    Press(FindButton(Screen("pfb_Bag"), "btnOpenChest"));
    Finish();
}
