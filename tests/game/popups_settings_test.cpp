// The settings switches store 1 and -1 in the profile (never 0) and mute the sound channels; opening
// the settings aligns each switch with the profile, so the next press always flips it the right way.
// The offline notice opens within one 2.5 s check of going offline.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "popups_test_support.h"
#include "services/SoundManager.h"
#include "ui/popups/SwitchToggle.h"
#include "ui/popups/pfb_LostConnection.h"
#include "ui/popups/pfb_Settings.h"

namespace {

using popups_test::BootToStart;
using popups_test::Click;
using popups_test::GameWorld;

// Presses the settings switches as a player would and checks each result twice, in the live
// profile and in the store, and for music and sound also on the audio sources. A SwitchCase ties a
// switch's path to its store key and to the PlayerData getter for the same value, so one loop
// covers all three. The connection test replaces the platform's reachability answer and lets game
// time pass, since the notice opens and closes by its own timed check.
struct SwitchCase {
    const char* path;
    const char* key;
    std::int32_t (PlayerData::*read)() const;
};

const SwitchCase kSwitches[] = {
    {"pfb_Settings/Popup/tgMusic", "MusicState", &PlayerData::MusicState},
    {"pfb_Settings/Popup/tgSound", "SoundState", &PlayerData::SoundState},
    {"pfb_Settings/Popup/tgVibration", "VibrateState", &PlayerData::VibrateState}};

TEST(SettingsTest, EachSwitchStoresMinusOneThenOne) {
    GameWorld world;
    BootToStart(world);
    pfb_Settings& settings = *world.Ui().pfb_Settings.Get();
    settings.ActiveNormalPopup(true);
    world.Seconds(0.6);
    for (const SwitchCase& c : kSwitches) {
        // The first press expects -1, so it relies on a new profile starting with the three
        // switches on.
        ASSERT_TRUE(Click(world, c.path));
        EXPECT_EQ((world.Profile().*c.read)(), -1) << c.key;
        // The fallback of 0 is neither stored value, so a key that was never written fails here.
        EXPECT_EQ(world.Store().GetInt(c.key, 0), -1) << c.key;
        ASSERT_TRUE(Click(world, c.path));
        EXPECT_EQ((world.Profile().*c.read)(), 1) << c.key;
        EXPECT_EQ(world.Store().GetInt(c.key, 0), 1) << c.key;
    }
}

TEST(SettingsTest, OpenedWithMusicOffTheSwitchReadsOffAndTurningItOnStoresOneAndStartsTheMusic) {
    GameWorld world;
    world.Store().SetInt("MusicState", -1);
    world.Store().SetInt("SoundState", -1);
    BootToStart(world);
    pfb_Settings& settings = *world.Ui().pfb_Settings.Get();
    settings.ActiveNormalPopup(true);
    // Gives the handles time to slide to their places before the positions are read.
    world.Seconds(0.7);
    EXPECT_FALSE(settings.tgMusic->IsOn());
    EXPECT_EQ(settings.tgMusic->label->GetText(), "OFF");
    EXPECT_EQ(settings.tgSound->label->GetText(), "OFF");
    EXPECT_EQ(settings.tgVibration->label->GetText(), "ON");
    EXPECT_EQ(settings.tgMusic->icon->Sprite().name, "ui_icon_music_off");
    // The handle lies at the rest position when off and at its mirror image when on, so one x
    // gives both places: music at rest.x, vibration at -rest.x.
    const engine::Vec2 rest = settings.tgMusic->RestPosition();
    EXPECT_NEAR(settings.tgMusic->handle->AnchoredPosition().x, rest.x, 0.5f);
    EXPECT_NEAR(settings.tgVibration->handle->AnchoredPosition().x, -rest.x, 0.5f);

    ASSERT_TRUE(Click(world, "pfb_Settings/Popup/tgMusic"));
    EXPECT_EQ(world.Profile().MusicState(), 1);
    EXPECT_EQ(settings.tgMusic->label->GetText(), "ON");
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->BackgroundProcessor, nullptr);
    EXPECT_FALSE(sound->BackgroundProcessor->Mute());
    // Unmuting does not start a source that is not playing, so both conditions are checked.
    EXPECT_TRUE(sound->BackgroundProcessor->IsPlaying()) << "heard at once, not at the next launch";
    ASSERT_TRUE(Click(world, "pfb_Settings/Popup/tgSound"));
    EXPECT_EQ(world.Profile().SoundState(), 1);
    EXPECT_FALSE(sound->SoundProcessor->Mute());
    // The label changes with the press, but the handle needs time to slide across.
    world.Seconds(0.7);
    EXPECT_NEAR(settings.tgMusic->handle->AnchoredPosition().x, -rest.x, 0.5f);
}

TEST(SettingsTest, TheMaskTheCloseButtonAndEscapeHideIt) {
    GameWorld world;
    BootToStart(world);
    pfb_Settings& settings = *world.Ui().pfb_Settings.Get();
    settings.ActiveNormalPopup(true);
    world.Seconds(0.6);
    ASSERT_TRUE(Click(world, "pfb_Settings/Popup/btnClose"));
    EXPECT_FALSE(settings.IsShown());
    settings.ActiveNormalPopup(true);
    world.Seconds(0.6);
    // Must hit the mask, not the popup.
    app::ScenarioInput(world.rt).TapAt(20.0f, 20.0f);
    world.Frames(1);
    EXPECT_FALSE(settings.IsShown());
    settings.ActiveNormalPopup(true);
    // One frame is enough here: Escape needs no button in its final place, unlike the click and
    // the tap above.
    world.Frames(1);
    EXPECT_TRUE(world.rt.Input().Back());
    EXPECT_FALSE(settings.IsShown());
}

TEST(LostConnectionTest, OfflineOpensTheNoticeWithinOneCheckTryAgainClosesItUntilTheNext) {
    GameWorld world;
    BootToStart(world);
    pfb_LostConnection& notice = *world.Ui().pfb_LostConnection.Get();
    EXPECT_TRUE(notice.IsInternetConnection());
    EXPECT_FALSE(notice.IsShown());
    world.rt.Platform().reachability->SetOverride(false);
    EXPECT_FALSE(notice.IsInternetConnection());
    // Exactly one check period, so the notice may not need a second check to open.
    world.Seconds(pfb_LostConnection::kCheckSeconds);
    ASSERT_TRUE(notice.IsShown());
    world.Seconds(pfb_LostConnection::kShowSeconds);
    EXPECT_NEAR(notice.Popup->GetTransform().LocalScale().x, 1.0f, 1e-3f);

    ASSERT_TRUE(Click(world, "pfb_LostConnection/Popup/btnTryAgain"));
    EXPECT_FALSE(notice.IsShown());
    // Still offline: trying again hides the notice but does not stop the check, which opens it
    // once more.
    world.Seconds(pfb_LostConnection::kCheckSeconds);
    EXPECT_TRUE(notice.IsShown());

    world.rt.Platform().reachability->SetOverride(true);
    // Back online, the next check closes the notice without a press.
    world.Seconds(pfb_LostConnection::kCheckSeconds);
    EXPECT_FALSE(notice.IsShown());
}

}  // namespace
