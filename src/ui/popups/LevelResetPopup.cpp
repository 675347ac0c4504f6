/*
 * Prices a level reset at each showing and carries it out on request. OnEnable fixes the price in
 * CoinReset, and both ways to accept end in OnReset, the ad's way after doubling that price.
 * OnReset pays, puts progress back to level 1, closes the result panel and restarts the level.
 */
#include "ui/popups/LevelResetPopup.h"

#include <string>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/GameController.h"
#include "services/AdMediationManager.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "ui/popups/PopupSupport.h"
#include "ui/popups/pfb_Result.h"


namespace {

pfb_Result* ResultOf(const engine::Component& popup) {
    return popup.GetGameObject().GetComponentInParent<pfb_Result>(true);
}

}  // namespace

void LevelResetPopup::Awake() {
    if (btnWatchAds)
        btnWatchAds->OnClick().AddListener([this] {
            SoundManager::PlayClick();
            OnWatchAds();
        });
    if (btnClose)
        btnClose->OnClick().AddListener([this] {
            if (pfb_Result* result = ResultOf(*this)) result->OnClickMask();
        });
    if (btnGuide) btnGuide->OnClick().AddListener([this] { OnGuide(); });
    if (btnReset) btnReset->OnClick().AddListener([this] { OnReset(); });
}

void LevelResetPopup::OnEnable() {
    // OnGuide swaps these two pages and nothing here swaps them back, so each showing has to start
    // on the offer again.
    if (PopupZone) PopupZone->SetActive(true);
    if (GuideZone) GuideZone->SetActive(false);
    const PlayerData* profile = Locator::Get<PlayerData>();
    // Level 12 pays 12 * 50 = 600 coins; without a profile level 1 is assumed, which pays 50.
    CoinReset = CoinsFor(profile ? profile->CurrentLevel() : 1);
    if (coinText) coinText->SetText(std::to_string(CoinReset));
    engine::Transform& transform = GetTransform();
    // A tween left from an earlier showing would otherwise compete with the new one for the same
    // scale.
    engine::KillTweens(transform);
    engine::TweenScale(transform, 1.0f, kShowSeconds).From(0.0f);
}

void LevelResetPopup::OnGuide() {
    SoundManager::PlayClick();
    if (PopupZone) PopupZone->SetActive(false);
    if (GuideZone) GuideZone->SetActive(true);
}

void LevelResetPopup::OnWatchAds() {
    AnalyticsManager::LogEvent("reward_reset_click");
    AnalyticsManager::LogEvent("reward_click");
    popup_support::WatchRewardedAd(*this, &LevelResetPopup::OnRewardDouble, btnWatchAds);
}

// The offer's text keeps showing the single amount.
void LevelResetPopup::OnRewardDouble() {
    // Must come before OnReset, which pays whatever CoinReset holds: 600 becomes 1200.
    CoinReset *= 2;
    OnReset();
}

void LevelResetPopup::OnReset() {
    AnalyticsManager::LogEvent("reset_level_all");
    // The amount was fixed in OnEnable, so setting the level to 1 further down does not change the
    // pay.
    popup_support::PayCoinsWithFlight(CoinReset, true);
    EventHandler::ExecuteEvent(EventID::m_reset_level);
    if (ConfigController* configs = Locator::Get<ConfigController>())
        configs->LevelPrizeConfig.OnResetAndConvertData();
    if (PlayerData* profile = Locator::Get<PlayerData>()) {
        profile->SetCurrentLevel(1);
        profile->SetLevelBonusModeUnlock(0);
    }
    SoundManager::PlayClick();
    if (pfb_Result* result = ResultOf(*this)) result->ActiveNormalPopup(false);
    // Comes last, once the stored level is 1 and the panel is closed, so the restart finds the
    // reset progress.
    if (GameController* level = Locator::Get<GameController>()) level->OnRestart();
}
