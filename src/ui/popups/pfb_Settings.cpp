/*
 * Connects three switches and two close buttons to the player's profile and the sound service.
 * Showing the popup copies the stored states onto the switches; a press travels the other way,
 * from the toggle's value event through a member handler into the profile and then, for music and
 * sound, into SoundManager. Start adds the listeners, while Init runs at each showing, so a state
 * changed elsewhere appears the next time the popup opens.
 */
#include "ui/popups/pfb_Settings.h"

#include <cstdint>

#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "services/SoundManager.h"
#include "ui/popups/PopupSupport.h"
#include "ui/popups/SwitchToggle.h"

namespace {

std::int32_t SwitchValue(const bool on) {
    return on ? PlayerData::kSwitchOn : PlayerData::kSwitchOff;
}

// The lambda holds a reference to the popup, so the popup has to outlive the toggle's listeners. A
// missing control or toggle is skipped and the other switches still work.
void Listen(SwitchToggle* control, pfb_Settings& settings, void (pfb_Settings::*handler)(bool)) {
    if (!control || !control->toggle) return;
    control->toggle->OnValueChanged().AddListener(
        [&settings, handler](const bool on) { (settings.*handler)(on); });
}

// The control takes the profile's state as well as its look: a switch left in its authored state would
// flip the wrong way on the next press.
void Align(SwitchToggle* control, const std::int32_t state) {
    if (!control) return;
    const bool on = state == PlayerData::kSwitchOn;
    // Set without notifying, since a notification would run the handler, which writes the profile
    // and plays a click. OnSwitch is then called by hand to bring the look along.
    control->SetIsOnWithoutNotify(on);
    control->OnSwitch(on);
}

}  // namespace

void pfb_Settings::Start() {
    Listen(tgMusic, *this, &pfb_Settings::OnMusicChanged);
    Listen(tgSound, *this, &pfb_Settings::OnSoundChanged);
    Listen(tgVibration, *this, &pfb_Settings::OnVibrationChanged);
    if (btnMask) btnMask->OnClick().AddListener([this] { OnClose(); });
    if (btnClose) btnClose->OnClick().AddListener([this] { OnClose(); });
}

void pfb_Settings::ActiveNormalPopup(const bool active) {
    UIBehavior::ActiveNormalPopup(active);
    if (!active) return;
    if (Popup) {
        engine::Transform& popup = Popup->GetTransform();
        // A tween left from an earlier showing would go on writing the same scale as the new one.
        engine::KillTweens(popup);
        engine::TweenScale(popup, 1.0f, kShowSeconds).From(0.0f).SetUpdate(true);
    }
    Init();
}

void pfb_Settings::Init() {
    const PlayerData* profile = Locator::Get<PlayerData>();
    if (!profile) return;
    Align(tgMusic, profile->MusicState());
    Align(tgSound, profile->SoundState());
    Align(tgVibration, profile->VibrateState());
}

void pfb_Settings::OnMusicChanged(const bool on) {
    if (PlayerData* profile = Locator::Get<PlayerData>()) profile->SetMusicState(SwitchValue(on));
    if (SoundManager* sound = Locator::Get<SoundManager>()) sound->SwitchMusic(on);
    SoundManager::PlayClick();
}

void pfb_Settings::OnSoundChanged(const bool on) {
    if (PlayerData* profile = Locator::Get<PlayerData>()) profile->SetSoundState(SwitchValue(on));
    if (SoundManager* sound = Locator::Get<SoundManager>()) sound->SwitchSound(on);
    SoundManager::PlayClick();
}

// The haptics read the profile at every use.
void pfb_Settings::OnVibrationChanged(const bool on) {
    if (PlayerData* profile = Locator::Get<PlayerData>()) profile->SetVibrateState(SwitchValue(on));
    SoundManager::PlayClick();
}

void pfb_Settings::OnClose() {
    SoundManager::PlayClick();
    ActiveNormalPopup(false);
}

bool pfb_Settings::OnBack() {
    if (!IsShown()) return false;
    OnClose();
    return true;
}
