// The ad gateway with no ad network bound answers as the mediation does with nothing loaded,
// and the tracking request is answered at once on a platform without a prompt.

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "services/AdMediationManager.h"
#include "ui/popups/AttPermissionRequest.h"

namespace {

TEST(AdGatewayTest, NoAdIsEverReadyAndARewardIsNeverGranted) {
    engine::Runtime rt({});
    AdMediationManager& ads = rt.GetScene().CreateObject("Ads").AddComponent<AdMediationManager>();
    int granted = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(ads.IsRewardReady());
        ads.ShowRewardAd([&granted](bool) { ++granted; });
        ads.ShowInterstitial();
        for (int i = 0; i < 120; ++i) rt.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(granted, 0);
}

TEST(AttPermissionRequestTest, TheRequestIsAnsweredAtOnceWithoutTracking) {
    engine::Runtime rt({});
    AttPermissionRequest& request = rt.GetScene().CreateObject("Att").AddComponent<AttPermissionRequest>();
    EXPECT_FALSE(request.HasAnswered());
    int answers = 0;
    bool allowed = true;
    request.EventCallback = [&](bool answer) {
        ++answers;
        allowed = answer;
    };
    request.StartGetPermissionTracking();
    EXPECT_TRUE(request.HasAnswered());
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(allowed);
    EXPECT_FALSE(request.IsTrackingAllowed());
}

}  // namespace
