#pragma once

#include "gameplay/ILevelResult.h"
#include "core/GameEnums.h"
#include "engine/resources/FieldCodec.h"
#include "engine/ui/PointerEvents.h"
#include "ui/UIBehavior.h"

namespace engine {
class Button;
}
class OPPPopup;
class LosePopup;
class RewardPopup;
class LevelResetPopup;
class BonusModePopup;

// The result panel: the container of the popups that end a level in anything but a plain win. Shows
// exactly one of them per ending (ProcessEndgame). Escape (the back action) walks one-more-chance ->
// lose popup, reset offer -> lose popup, reset explanation -> reset offer.
class pfb_Result : public UIBehavior, public engine::IBackHandler, public ILevelResult {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("OPPPopup", &pfb_Result::OPPPopup)
            .Add("LosePopup", &pfb_Result::LosePopup)
            .Add("RewardPopup", &pfb_Result::RewardPopup)
            .Add("BonusModePopup", &pfb_Result::BonusModePopup)
            .Add("LevelResetPopup", &pfb_Result::LevelResetPopup)
            .Add("btnMask", &pfb_Result::btnMask);
    }

    // Shows the panel with the popup of that ending: LOSE the lose popup, PRELOSE the one-more-chance
    // popup, WIN_BONUS the reward popup (set up), END_CHALLENGE_MODE the challenge end; any other value
    // leaves the panel up with no popup.
    void ProcessEndgame(END_STATE state) override;
    // The back action (the background mask, the close buttons, Escape), after the click sound.
    void OnClickMask();
    // Escape while the panel is shown; consumed when it is.
    bool OnBack() override;

    ::OPPPopup* OPPPopup = nullptr;
    ::LosePopup* LosePopup = nullptr;
    ::RewardPopup* RewardPopup = nullptr;
    ::BonusModePopup* BonusModePopup = nullptr;
    ::LevelResetPopup* LevelResetPopup = nullptr;
    // The dark background behind the popups: the back action.
    engine::Button* btnMask = nullptr;

protected:
    void Awake() override;

private:
    void HideAll();
};
