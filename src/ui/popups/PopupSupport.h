#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Locator.h"
#include "data/RewardItem.h"
#include "engine/core/Object.h"
#include "services/AdMediationManager.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

// What the popups do alike: animations, the "Ads Not Ready!" toast and the coin flight. Each step is
// skipped when that part of the game is not running (a popup tried on its own).
namespace popup_support {

// Starts the animator's clip from its beginning; nothing when either is missing.
void PlayClip(engine::Animator* animator, std::string_view clip);
// The "Ads Not Ready!" toast at the button.
void ShowAdsNotReady(const engine::Button* button);
// The "Not Enough Gold!" toast at the button.
void ShowNotEnoughGold(const engine::Button* button);
// Credits `coins` at once and flies them to the HUD's counter (ShowFXCoin); without the effect overlay
// they are only credited.
void PayCoinsWithFlight(int coins, bool isShowAds);
// What every watch-an-ad button does: the rewarded ad when one is ready, with `onRewarded` run on
// `owner` in its callback (when the owner still lives); else the "Ads Not Ready!" toast at the button.
template <class T>
void WatchRewardedAd(T& owner, void (T::*onRewarded)(), const engine::Button* button) {
    AdMediationManager* ads = Locator::Get<AdMediationManager>();
    if (ads && ads->IsRewardReady()) {
        ads->ShowRewardAd([self = engine::ObjectRef<T>(&owner), onRewarded](bool) {
            if (T* alive = self.Get()) (alive->*onRewarded)();
        });
        return;
    }
    ShowAdsNotReady(button);
}
// Adds the pieces of each knife reward to the knife owned (announcing each knife's change) and returns
// the coins among the rewards, for the caller to pay; saves nothing.
std::int64_t CreditKnifePieces(const std::vector<RewardItem>& rewards);
// Flies `coins` already credited (and saved) to the HUD's counter.
void FlyCreditedCoins(int coins, bool isShowAds);

}  // namespace popup_support
