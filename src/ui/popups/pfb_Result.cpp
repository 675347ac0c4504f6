/*
 * Switches between the popups that share the result panel. ProcessEndgame clears them all and
 * opens the one for the ending, while OnClickMask steps back from whichever is open. The active
 * flags of the popups and of the reset popup's two zones are the only record of the current step,
 * so code that shows or hides them also changes what the back action does next.
 */
#include "ui/popups/pfb_Result.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "services/SoundManager.h"
#include "ui/challenge/BonusModePopup.h"
#include "ui/popups/LevelResetPopup.h"
#include "ui/popups/LosePopup.h"
#include "ui/popups/OPPPopup.h"
#include "ui/popups/PopupSupport.h"
#include "ui/popups/RewardPopup.h"

namespace {

void Show(engine::Component* popup, const bool shown) {
    if (popup) popup->GetGameObject().SetActive(shown);
}

bool IsShownPopup(const engine::Component* popup) {
    return popup && popup->GetGameObject().ActiveSelf();
}

}  // namespace

void pfb_Result::Awake() {
    UIBehavior::Awake();
    if (btnMask) btnMask->OnClick().AddListener([this] { OnClickMask(); });
}

void pfb_Result::ProcessEndgame(const END_STATE state) {
    ActiveNormalPopup(true);
    // Clears what an earlier ending or back step left active, so that two popups do not overlap.
    HideAll();
    switch (state) {
        case END_STATE::LOSE:
            Show(LosePopup, true);
            break;
        case END_STATE::PRELOSE:
            Show(OPPPopup, true);
            break;
        case END_STATE::WIN_BONUS:
            Show(RewardPopup, true);
            if (RewardPopup) RewardPopup->SetUp(END_STATE::WIN_BONUS);
            break;
        case END_STATE::END_CHALLENGE_MODE:
            Show(BonusModePopup, true);
            if (BonusModePopup) BonusModePopup->SetUp();
            break;
        default:
            break;
    }
}

void pfb_Result::OnClickMask() {
    SoundManager::PlayClick();
    // Declining the extra chance leads to the lose popup and does not close the panel.
    if (IsShownPopup(OPPPopup)) {
        Show(OPPPopup, false);
        Show(LosePopup, true);
        Show(LevelResetPopup, false);
        return;
    }
    // With the lose, reward or challenge popup up, the back action makes its click sound and
    // changes nothing. Passing this test also proves the pointer is not null for the lines below.
    if (!IsShownPopup(LevelResetPopup)) return;
    if (LevelResetPopup->PopupZone && LevelResetPopup->PopupZone->ActiveSelf()) {
        Show(LevelResetPopup, false);
        Show(LosePopup, true);
    } else if (LevelResetPopup->GuideZone && LevelResetPopup->GuideZone->ActiveSelf()) {
        LevelResetPopup->GuideZone->SetActive(false);
        if (LevelResetPopup->PopupZone) LevelResetPopup->PopupZone->SetActive(true);
    }
}

// The panel is modal: while it is up, Escape goes nowhere else.
bool pfb_Result::OnBack() {
    if (!IsShown()) return false;
    OnClickMask();
    return true;
}

void pfb_Result::HideAll() {
    Show(OPPPopup, false);
    Show(LosePopup, false);
    Show(RewardPopup, false);
    Show(BonusModePopup, false);
    Show(LevelResetPopup, false);
}
