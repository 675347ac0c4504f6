/*
 * Polls the network from a routine started once in Start and feeds each result to
 * ActiveNormalPopup, so the notice both appears and goes away by itself.
 */
#include "ui/popups/pfb_LostConnection.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"

void pfb_LostConnection::Start() {
    StartRoutine(CheckConnection());
    if (btnTryAgain) btnTryAgain->OnClick().AddListener([this] { OnTryAgain(); });
}

bool pfb_LostConnection::IsInternetConnection() const {
    engine::IReachability* reachability = GetRuntime().Platform().reachability.get();
    // A platform without a reachability service counts as online, so the notice is not raised
    // there.
    return !reachability || reachability->IsReachable();
}

// Never ends: the notice can open over any screen for the whole run.
engine::Routine pfb_LostConnection::CheckConnection() {
    for (;;) {
        co_await engine::WaitForSeconds(kCheckSeconds);
        ActiveNormalPopup(!IsInternetConnection());
    }
}

void pfb_LostConnection::ActiveNormalPopup(const bool active) {
    UIBehavior::ActiveNormalPopup(active);
    if (!active || !Popup) return;
    engine::Transform& popup = Popup->GetTransform();
    // Each offline check comes through here again, so the earlier scale tween is dropped before a
    // new one starts on the same transform.
    engine::KillTweens(popup);
    engine::TweenScale(popup, 1.0f, kShowSeconds);
}

void pfb_LostConnection::OnTryAgain() {
    ActiveNormalPopup(false);
}
