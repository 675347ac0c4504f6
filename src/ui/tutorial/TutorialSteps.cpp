/*
 * Holds the shared mechanics of the click-throughs. The overlay's rectangle stands in for a real
 * button: Highlight points it at the target and gives it the next step, and that step calls Press
 * to fire the real button's own listeners. Finish takes the overlay down.
 */
#include "ui/tutorial/TutorialSteps.h"

#include <vector>

#include <spdlog/spdlog.h>

#include "core/Locator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/UIManager.h"
#include "ui/tutorial/pfb_TutorialPanel.h"

namespace tutorial_steps {

pfb_TutorialPanel* Panel() {
    UIManager* screens = Locator::Get<UIManager>();
    return screens ? screens->pfb_TutorialPanel.Get() : nullptr;
}

engine::Button* FindButton(const UIBehavior* panel, const std::string_view name) {
    if (!panel) return nullptr;
    std::vector<engine::Button*> buttons;
    panel->GetGameObject().GetComponentsInChildren<engine::Button>(buttons, true);
    for (engine::Button* button : buttons)
        if (button->GetGameObject().Name() == name) return button;
    return nullptr;
}

UIBehavior* Screen(const std::string_view resource) {
    const UIManager* screens = Locator::Get<UIManager>();
    return screens ? screens->FindPanel(resource) : nullptr;
}

void Press(engine::Button* button) {
    if (button) button->OnClick().Invoke();
}

bool Highlight(engine::Button* target, std::function<void()> next) {
    pfb_TutorialPanel* panel = Panel();
    if (!panel || !panel->btnRectangle) return false;
    // Cleared before anything else, or a click would run the previous step again beside the new
    // one.
    panel->btnRectangle->OnClick().RemoveAllListeners();
    // FindButton also returns buttons that are inactive, so being found isn't enough: the target
    // must be active along with all its parents.
    if (!target || !target->GetGameObject().ActiveInHierarchy()) {
        spdlog::info("The click-through ends: its next button is not on screen");
        Finish();
        return false;
    }
    panel->btnRectangle->OnClick().AddListener(std::move(next));
    panel->SetRectangleFocus(target->GetGameObject(), 1.0f, true, {});
    return true;
}

void Finish() {
    pfb_TutorialPanel* panel = Panel();
    if (!panel) return;
    if (panel->btnRectangle) panel->btnRectangle->OnClick().RemoveAllListeners();
    panel->OnComplete();
    panel->ActiveNormalPopup(false);
}

}  // namespace tutorial_steps
