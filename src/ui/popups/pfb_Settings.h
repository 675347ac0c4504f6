#pragma once

#include "engine/resources/FieldCodec.h"
#include "engine/ui/PointerEvents.h"
#include "ui/UIBehavior.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class SwitchToggle;

// The settings popup: music, sound effects and vibration, each stored in the profile as 1 (on) or -1
// (off) the moment it is switched.
class pfb_Settings : public UIBehavior, public engine::IBackHandler {
public:
    static constexpr float kShowSeconds = 0.5f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("tgMusic", &pfb_Settings::tgMusic)
            .Add("tgSound", &pfb_Settings::tgSound)
            .Add("tgVibration", &pfb_Settings::tgVibration)
            .Add("btnMask", &pfb_Settings::btnMask)
            .Add("btnClose", &pfb_Settings::btnClose)
            .Add("Popup", &pfb_Settings::Popup);
    }

    // Showing pops the popup in and brings the three switches in line with the profile.
    void ActiveNormalPopup(bool active) override;
    // The switches' state and look from the profile (MusicState, SoundState, VibrateState; 1 is on).
    void Init();
    // Escape while shown closes it.
    bool OnBack() override;

    // The switches' handlers.
    void OnMusicChanged(bool on);
    void OnSoundChanged(bool on);
    void OnVibrationChanged(bool on);
    void OnClose();

    SwitchToggle* tgMusic = nullptr;
    SwitchToggle* tgSound = nullptr;
    SwitchToggle* tgVibration = nullptr;
    engine::Button* btnMask = nullptr;
    engine::Button* btnClose = nullptr;
    engine::GameObject* Popup = nullptr;

protected:
    void Start() override;
};
