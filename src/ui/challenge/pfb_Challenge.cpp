/*
 * Switches the challenge panel between its mode list and the give-up warning. m_WarningShown links
 * the parts: ActiveWarning sets it as its tween starts, OnBack reads it to pick what to close, and
 * hiding the panel clears it. What follows a closing warning runs from the tween's completion, so
 * the panel hides, and the result popup opens, after the shrink.
 */
#include "ui/challenge/pfb_Challenge.h"

#include "core/GameEnums.h"
#include "core/Locator.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "services/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/challenge/UIChallange_Item.h"
#include "ui/popups/pfb_Result.h"

void pfb_Challenge::Awake() {
    UIBehavior::Awake();
    // Taken once here, because DoAnimChallangeZone slides to this height; a value read during a
    // slide would make a displaced spot the resting place.
    if (ChallangeZone) initChallangeZonePosY = ChallangeZone->GetTransform().LocalPosition().y;
    const engine::ObjectRef<pfb_Challenge> self(this);
    if (btnClose)
        btnClose->OnClick().AddListener([self] {
            if (pfb_Challenge* panel = self.Get()) panel->ActiveNormalPopup(false);
        });
    if (btnCloseWarning)
        btnCloseWarning->OnClick().AddListener([self] {
            if (pfb_Challenge* panel = self.Get()) panel->CloseWarningAndPanel();
        });
    if (btnGiveUp)
        btnGiveUp->OnClick().AddListener([self] {
            if (pfb_Challenge* panel = self.Get()) panel->OnGiveUpChallange();
        });
}

void pfb_Challenge::ActiveNormalPopup(const bool active) {
    UIBehavior::ActiveNormalPopup(active);
    if (!active) {
        // Closed with its warning up (another screen took over): the next opening starts at the list.
        if (m_WarningShown && WarningZone) {
            // A tween left running would go on scaling the warning after the reset.
            engine::KillTweens(WarningZone->GetTransform());
            WarningZone->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
        }
        m_WarningShown = false;
        return;
    }
    for (UIChallange_Item* item : ListItem)
        if (item) item->UpdateUI();
    // Showing the warning switches the list off and closing it does not switch it back on, so that
    // happens here.
    if (ChallangeZone) ChallangeZone->SetActive(true);
    // A warning left from an earlier opening does not cover the list.
    if (WarningZone && !m_WarningShown) WarningZone->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
}

void pfb_Challenge::ActiveWarning(const bool active, std::function<void()> callback) {
    // Without a warning object the callback still runs, at once, so closing and giving up still go
    // through.
    if (!WarningZone) {
        if (callback) callback();
        return;
    }
    WarningZone->SetActive(true);
    engine::Transform& warning = WarningZone->GetTransform();
    engine::KillTweens(warning);
    // Set when the tween starts, not when it ends: during the shrink the flag is already false, so
    // Escape then hides the panel directly.
    m_WarningShown = active;
    if (active) {
        if (ChallangeZone) ChallangeZone->SetActive(false);
        engine::TweenScale(warning, 1.0f, kWarningTweenSeconds).From(0.0f).OnComplete([callback] {
            if (callback) callback();
        });
        return;
    }
    engine::TweenScale(warning, 0.0f, kWarningTweenSeconds).OnComplete([callback] {
        if (callback) callback();
    });
}

void pfb_Challenge::CloseWarningAndPanel() {
    const engine::ObjectRef<pfb_Challenge> self(this);
    ActiveWarning(false, [self] {
        if (pfb_Challenge* panel = self.Get()) panel->ActiveNormalPopup(false);
    });
}

void pfb_Challenge::OnGiveUpChallange() {
    SoundManager::PlayClick();
    const engine::ObjectRef<pfb_Challenge> self(this);
    ActiveWarning(false, [self] {
        // The panel may be gone by now; the result popup is looked up on its own and does not
        // depend on it.
        if (pfb_Challenge* panel = self.Get()) panel->ActiveNormalPopup(false);
        UIManager* screens = Locator::Get<UIManager>();
        if (screens && screens->pfb_Result) screens->pfb_Result->ProcessEndgame(END_STATE::END_CHALLENGE_MODE);
    });
}

void pfb_Challenge::DoAnimChallangeZone() {
    if (!ChallangeZone) return;
    ChallangeZone->SetActive(true);
    engine::Transform& zone = ChallangeZone->GetTransform();
    engine::TweenLocalPositionY(zone, initChallangeZonePosY, kZoneSlideSeconds)
        .From(initChallangeZonePosY - kZoneSlideDistance);
}

bool pfb_Challenge::OnBack() {
    if (!IsShown()) return false;
    if (m_WarningShown)
        CloseWarningAndPanel();
    else
        ActiveNormalPopup(false);
    return true;
}
