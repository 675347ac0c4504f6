#include "services/AdMediationManager.h"

// No ad network is wired in: nothing is ever loaded (see the header).

bool AdMediationManager::IsRewardReady() {
    return false;
}

// Nothing is loaded, so there is nothing to show and the callback is not called.
void AdMediationManager::ShowRewardAd(RewardCallback /*callback*/) {}

void AdMediationManager::ShowInterstitial() {}
