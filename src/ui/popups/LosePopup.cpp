/*
 * Runs the choices offered after a loss. Awake wires the buttons once; each OnEnable refreshes the
 * upgrade button, plays the intro and may start the tutorial. Trying again and upgrading both
 * restart the level and close the enclosing pfb_Result, while the reset choice stays inside that
 * panel and swaps this popup for its LevelResetPopup.
 */
#include "ui/popups/LosePopup.h"

#include "core/Locator.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "gameplay/GameController.h"
#include "data/PlayerData.h"
#include "services/GameDesignController.h"
#include "services/SoundManager.h"
#include "ui/tutorial/TutorialController.h"
#include "ui/UIManager.h"
#include "ui/popups/LevelResetPopup.h"
#include "ui/popups/PopupSupport.h"
#include "ui/popups/pfb_Result.h"


namespace {

// Switches the component's whole object, not just the component, and ignores an unassigned field.
void SetActive(engine::Component* component, const bool active) {
    if (component) component->GetGameObject().SetActive(active);
}

// The knife bag, once it is part of the game.
UIBehavior* BagPanel() {
    // Null both without a UIManager and without a panel of that name; callers treat the two alike.
    UIManager* screens = Locator::Get<UIManager>();
    return screens ? screens->FindPanel("pfb_Bag") : nullptr;
}

}  // namespace

void LosePopup::Awake() {
    if (btnUpgradeWeapon) btnUpgradeWeapon->OnClick().AddListener([this] { OnUpgradeWeapon(); });
    if (btnTryAgain) btnTryAgain->OnClick().AddListener([this] { OnTryAgain(); });
    if (btnReset) btnReset->OnClick().AddListener([this] { OnOpenReset(); });
}

void LosePopup::OnEnable() {
    // Repeated at every showing, because the bag panel may have appeared since the last one.
    ApplyLook();
    popup_support::PlayClip(Intro, IntroClip);
    SoundManager::Play(SoundManager::SoundType::LOSE_SHOW);
    const PlayerData* profile = Locator::Get<PlayerData>();
    // The tutorial needs a profile to judge and a controller to play it; lacking either, the popup
    // simply shows without it.
    if (profile && Locator::Get<TutorialController>() && GameDesignController::IsDoTutorial01(*profile))
        StartRoutine(PlayUpgradeTutorial());
}

engine::Routine LosePopup::PlayUpgradeTutorial() {
    co_await engine::NextFrame();
    // Looked up again, since the controller seen in OnEnable may be gone a frame later.
    if (TutorialController* tutorial = Locator::Get<TutorialController>()) tutorial->Play(1);
}

void LosePopup::ApplyLook() {
    // Upgrading needs the knife bag; without it the button would only restart the level.
    SetActive(btnUpgradeWeapon, BagPanel() != nullptr);
}

void LosePopup::OnUpgradeWeapon() {
    SoundManager::PlayClick();
    if (GameController* level = Locator::Get<GameController>()) level->OnRestart();
    if (auto* result = GetGameObject().GetComponentInParent<pfb_Result>(true))
        result->ActiveNormalPopup(false);
    // Opened last, over a level already restarted and with the result panel closed, so leaving the
    // bag leads back to a fresh level.
    if (UIBehavior* bag = BagPanel()) bag->ActiveNormalPopup(true);
}

void LosePopup::OnTryAgain() {
    SoundManager::PlayClick();
    if (auto* result = GetGameObject().GetComponentInParent<pfb_Result>(true))
        result->ActiveNormalPopup(false);
    if (GameController* level = Locator::Get<GameController>()) level->OnRestart();
}

void LosePopup::OnOpenReset() {
    SoundManager::PlayClick();
    // The panel is found before this object is switched off, then used to show its sibling popup.
    auto* result = GetGameObject().GetComponentInParent<pfb_Result>(true);
    GetGameObject().SetActive(false);
    if (result) SetActive(result->LevelResetPopup, true);
}
