#pragma once

// The booted game for the popups' tests: a rewarded-ad double that the test fills or empties, the
// way to the start of a level, clicks by path, and the result panel's popups.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "app/ScenarioInput.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputSystem.h"
#include "services/AdMediationManager.h"
#include "ui/popups/pfb_Result.h"
#include "ui_test_support.h"

namespace popups_test {

using ui_test::GameWorld;

// A rewarded ad the test controls: ready or not, and watched to its end when the test says so.
class FakeAds : public AdMediationManager {
public:
    bool IsRewardReady() override { return ready; }
    void ShowRewardAd(RewardCallback callback) override {
        ++shown;
        pending = std::move(callback);
    }
    // The player watched the ad to its end: the reward callback runs.
    void FinishAd() {
        RewardCallback callback = std::move(pending);
        pending = nullptr;
        if (callback) callback(true);
    }

    bool ready = false;
    int shown = 0;
    RewardCallback pending;
};

// Puts a test double in the place of the start scene's ad gateway (a singleton takes the first one).
template <class Ads>
Ads& ReplaceAds(engine::Runtime& rt) {
    if (AdMediationManager* shipped = rt.GetScene().FindFirstOfType<AdMediationManager>(true))
        rt.GetScene().DestroyImmediate(*shipped);
    return rt.GetScene().CreateObject("FakeAds").AddComponent<Ads>();
}

inline FakeAds& InstallAds(GameWorld& world) {
    return ReplaceAds<FakeAds>(world.rt);
}

// Boots with the tutorial done and runs until throws count.
inline void BootToStart(GameWorld& world) {
    world.Store().SetInt("LevelTutorialMode", 0);
    world.Boot();
    for (int i = 0; i < 600 && world.Manager().GAME_STATE() != GAME_STATE::START; ++i) world.Frames(1);
    world.Seconds(1.5);
    ASSERT_EQ(world.Manager().GAME_STATE(), GAME_STATE::START);
    ASSERT_NE(world.Controller(), nullptr);
}

inline pfb_Result& Result(GameWorld& world) {
    return *world.Ui().pfb_Result.Get();
}

inline bool Shown(const engine::Component* popup) {
    return popup && popup->GetGameObject().ActiveInHierarchy();
}

// Presses a button by its path as a finger would; the frame after is run.
inline ::testing::AssertionResult Click(GameWorld& world, const std::string& path) {
    const app::UiCommandResult result = app::ScenarioInput(world.rt).Click(path);
    if (!result) return ::testing::AssertionFailure() << "cannot click " << path << ": " << result.reason;
    world.Frames(1);
    return ::testing::AssertionSuccess();
}

}  // namespace popups_test
