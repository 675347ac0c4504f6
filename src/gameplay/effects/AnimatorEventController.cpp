/*
 * Turns one named clip event into a switch-off of the object; other event names are ignored.
 */
#include "gameplay/effects/AnimatorEventController.h"

#include "engine/scene/GameObject.h"

void AnimatorEventController::Disable() {
    GetGameObject().SetActive(false);
}

void AnimatorEventController::OnAnimationEvent(const std::string_view name) {
    if (name == kDisableEvent) Disable();
}
