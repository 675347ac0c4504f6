/*
 * Wires a challenge entry's two buttons and starts its mode. The play button calls OnPlayMode
 * directly, while the ad button passes it to the rewarded-ad helper as the action to run. The mode
 * and the event name come from the subclass, so one start sequence serves entries that differ only
 * in those.
 */
#include "ui/challenge/UIChallange_Item.h"

#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/ui/Button.h"
#include "gameplay/GameController.h"
#include "services/AdMediationManager.h"
#include "services/AnalyticsManager.h"
#include "ui/UIManager.h"
#include "ui/challenge/pfb_Challenge.h"
#include "ui/pfb_Gameplay.h"
#include "ui/popups/PopupSupport.h"

void UIChallange_Item::Awake() {
    const engine::ObjectRef<UIChallange_Item> self(this);
    if (btnPlay)
        btnPlay->OnClick().AddListener([self] {
            if (UIChallange_Item* item = self.Get()) item->OnPlayMode();
        });
    if (btnWatchAds)
        btnWatchAds->OnClick().AddListener([self] {
            if (UIChallange_Item* item = self.Get()) item->OnWatchAdsToPlay();
        });
}

void UIChallange_Item::OnPlayMode() {
    AnalyticsManager::LogEvent(AnalyticsEvent());
    UIManager* screens = Locator::Get<UIManager>();
    if (screens && screens->pfb_Challenge) screens->pfb_Challenge->ActiveNormalPopup(false);
    if (IGameFlow* flow = Locator::Get<IGameFlow>()) flow->SetGAME_MODE(Mode());
    if (screens && screens->pfb_Gameplay) screens->pfb_Gameplay->CheckNotificationChallenge();
    if (PlayerData* profile = Locator::Get<PlayerData>()) {
        // The level is reset before the hook and the restart, so both run with the challenge
        // already at level 1.
        profile->SetLevelChallengeMode(1);
        OnModeChosen(*profile);
    }
    if (GameController* level = Locator::Get<GameController>()) level->OnRestart();
}

void UIChallange_Item::OnWatchAdsToPlay() {
    AnalyticsManager::LogEvent("reward_click");
    popup_support::WatchRewardedAd(*this, &UIChallange_Item::OnPlayMode, btnWatchAds);
}
