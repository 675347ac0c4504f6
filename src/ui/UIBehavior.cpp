/*
 * Ties a panel's visibility to its canvas component: Awake finds the canvas, and the show, hide
 * and query methods then work on its enabled flag, doing nothing to it when no canvas was found.
 */
#include "ui/UIBehavior.h"

#include "core/Locator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/UIManager.h"

void UIBehavior::Awake() {
    CanvasComponent = GetGameObject().GetComponent<engine::Canvas>();
    SetUpCamera();
}

void UIBehavior::OnEnable() {
    UpdateUI();
}

void UIBehavior::SetUpCamera() {
    // The engine's canvases draw over the scene's first active camera; following it is the camera mode.
    if (CanvasComponent) CanvasComponent->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
}

void UIBehavior::ActivePopup(const bool active) {
    // This pass turns off every listed panel, which can include this one, so it has to run before
    // the canvas is switched on.
    if (UIManager* manager = Locator::Get<UIManager>()) manager->DeactivateAllPopup();
    if (CanvasComponent) CanvasComponent->SetEnabled(active);
}

void UIBehavior::ActiveNormalPopup(const bool active) {
    if (CanvasComponent) CanvasComponent->SetEnabled(active);
    // The refresh follows the switch, so an UpdateUI override that asks IsShown() already gets
    // true when there is a canvas.
    if (active) UpdateUI();
}

bool UIBehavior::IsShown() const {
    return CanvasComponent && CanvasComponent->Enabled();
}
