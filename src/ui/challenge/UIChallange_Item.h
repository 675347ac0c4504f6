#pragma once

#include <string_view>

#include "core/GameEnums.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}
class PlayerData;

// One entry of the challenge screen: a play button and a watch-an-ad-to-play button (which of the two
// shows is authored). The subclasses name their mode and analytics event.
class UIChallange_Item : public engine::Component {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("btnWatchAds", &UIChallange_Item::btnWatchAds).Add("btnPlay", &UIChallange_Item::btnPlay);
    }

    // Refreshes the entry when the screen opens; nothing for an entry that is always open.
    virtual void UpdateUI() {}
    // Starts the mode: its event, the panel hidden, the mode set, the HUD's badge refreshed, the
    // challenge at its level 1, then the level controller's restart.
    virtual void OnPlayMode();
    // btnWatchAds: a rewarded ad, then OnPlayMode; "Ads Not Ready!" when none is ready.
    void OnWatchAdsToPlay();

    virtual GAME_MODE Mode() const = 0;
    virtual std::string_view AnalyticsEvent() const = 0;

    engine::Button* btnWatchAds = nullptr;
    engine::Button* btnPlay = nullptr;

protected:
    void Awake() override;
    // What the entry adds to the profile when its mode starts, before the level is built.
    virtual void OnModeChosen(PlayerData& /*profile*/) {}
};

// The four themed challenges are always open; only their mode and event differ.
template <GAME_MODE M>
class UIChallenge_ThemedMode : public UIChallange_Item {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        UIChallange_Item::DeclareFields(f);
    }
    GAME_MODE Mode() const override { return M; }
    // All four log the ghost mode's event, as the analytics dashboards expect.
    std::string_view AnalyticsEvent() const override { return "ghost_mode_click"; }
};

class UIChallenge_GhostMode : public UIChallenge_ThemedMode<GAME_MODE::GHOST_MODE> {};
class UIChallenge_OrcMode : public UIChallenge_ThemedMode<GAME_MODE::ORC_MODE> {};
class UIChallenge_SlimeMode : public UIChallenge_ThemedMode<GAME_MODE::SLIME_MODE> {};
class UIChallenge_SolarSystemMode : public UIChallenge_ThemedMode<GAME_MODE::SOLAR_SYSTEM_MODE> {};
