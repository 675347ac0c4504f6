#pragma once

#include <functional>

#include "core/MonoSingleton.h"

// The game's gateway to rewarded and interstitial ads. No ad network is wired in yet, so no ad is ever
// loaded, and every operation behaves as the mediation does when nothing is loaded: IsRewardReady
// answers false (the watch-an-ad buttons then show "Ads Not Ready!"), ShowRewardAd never calls its
// callback, and ShowInterstitial shows nothing. The ad network replaces these bodies; the rewarded
// contract holds for it as well: the callback runs at most once per shown ad, on the main thread,
// with true, and only when the player earned the reward.
class AdMediationManager : public MonoSingleton<AdMediationManager> {
public:
    using RewardCallback = std::function<void(bool)>;

    virtual bool IsRewardReady();
    virtual void ShowRewardAd(RewardCallback callback);
    virtual void ShowInterstitial();
};
