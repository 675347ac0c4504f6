/*
 * Exercises the Facade from wake-up to its first-frame start-up, along with its vibration and
 * sprite lookups and the reset of the shared constants. Waking makes the player profile and sets
 * the frame rate, while the first frame creates the pools, the screens and the manager. Tests that
 * need only the woken state switch that second stage off, so no screens or pools are built for
 * them.
 */
#include <string>
#include <vector>

#include "core/AssetsManager.h"
#include "composition/Facade.h"
#include "composition/GameManager.h"
#include "core_test_support.h"
#include "data/PlayerData.h"
#include "engine/platform/HapticHistory.h"

namespace {

using core_test::CoreWorld;

// A Facade on an object that also carries an AssetsManager, woken with its references set. With
// `startUp` off its first-frame start-up is switched off.
Facade& MakeFacade(CoreWorld& world, bool startUp) {
    // Created inactive so that the sprite table and the AssetsManager reference are in place
    // before SetActive(true) wakes the components.
    engine::GameObject& root = world.Scene().CreateObject("Facade", nullptr, false);
    Facade& facade = root.AddComponent<Facade>();
    AssetsManager& assets = root.AddComponent<AssetsManager>();
    assets.SourceUI = {
        {"Icon_Challenge", {"ui_icon_challenge"}}, {"Btn_Close", {"ui_icon_close"}}, {"Blank", {}}};
    facade.AssetsManager = &assets;
    root.SetActive(true);
    // This must follow the activation: the wake-up has already run by then, so disabling the
    // component holds back only the first-frame work and the profile still exists.
    facade.SetEnabled(startUp);
    return facade;
}

TEST(FacadeTest, WakeUpAsksForSixtyFramesAndMakesTheProfile) {
    CoreWorld world;
    // Starting from 30 shows that the 60 read below was set by the wake-up and was not simply
    // there before.
    world.rt.GetTime().SetTargetFrameRate(30);
    Facade& facade = MakeFacade(world, false);
    EXPECT_EQ(world.rt.GetTime().TargetFrameRate(), 60);
    ASSERT_NE(facade.PlayerData, nullptr);
    EXPECT_EQ(facade.PlayerData->GetGameObject().Name(), "PlayerData");
    EXPECT_EQ(facade.PlayerData->GetGameObject().Parent(), nullptr);
    EXPECT_TRUE(world.rt.Platform().preferences->HasKey("BundleVersion"));
    EXPECT_FALSE(facade.isHackMode);
    EXPECT_EQ(Facade::Instance(), &facade);
}

TEST(FacadeTest, FirstFrameCreatesThePoolsTheScreensTheManagerAndTheNamePoolInOrder) {
    CoreWorld world;
    Facade& facade = MakeFacade(world, true);
    world.Frames(1);
    std::vector<std::string> roots;
    for (const engine::GameObject* root : world.Scene().Roots()) roots.push_back(root->Name());
    const std::vector<std::string> order = {"Facade",    "PlayerData",  "CreateController",
                                            "UIManager", "GameManager", "ObjectPooling"};
    // Keeps the scene's own order and drops roots not named in the list, so an unrelated object
    // does no harm, but a missing, repeated or swapped one fails the comparison.
    std::vector<std::string> seen;
    for (const std::string& name : roots)
        if (std::find(order.begin(), order.end(), name) != order.end()) seen.push_back(name);
    EXPECT_EQ(seen, order);
    ASSERT_NE(facade.GameManager, nullptr);
    EXPECT_EQ(facade.GameManager, GameManager::Instance());
}

TEST(FacadeTest, VibrateOnlyWhenTheSwitchIsOn) {
    // Only a state of exactly 1 vibrates; -1 and 2 give no pulse, so a plain non-zero test would
    // fail here.
    const std::pair<int, std::uint64_t> cases[] = {{1, 1}, {0, 0}, {-1, 0}, {2, 0}};
    for (const auto& [state, pulses] : cases) {
        // A new world for each case, because the haptic total is cumulative and would otherwise
        // carry over pulses from the case before.
        CoreWorld world;
        Facade& facade = MakeFacade(world, false);
        facade.PlayerData->SetVibrateState(state);
        facade.Vibrate();
        EXPECT_EQ(world.rt.Platform().haptics->GetHistory().GetTotalAdded(), pulses) << state;
    }
}

TEST(FacadeTest, UiSpritesByKey) {
    CoreWorld world;
    Facade& facade = MakeFacade(world, false);
    struct Case {
        const char* key;
        const char* sprite;  // null: none
    };
    // Keys match by exact case, so btn_close finds nothing, and a key listed without a sprite
    // gives null just as an unknown one does.
    const Case cases[] = {{"Icon_Challenge", "ui_icon_challenge"},
                          {"Btn_Close", "ui_icon_close"},
                          {"btn_close", nullptr},
                          {"Blank", nullptr},
                          {"", nullptr}};
    for (const Case& c : cases) {
        const engine::SpriteRef* sprite = facade.GetSpriteUI(c.key);
        if (!c.sprite) {
            EXPECT_EQ(sprite, nullptr) << c.key;
            continue;
        }
        ASSERT_NE(sprite, nullptr) << c.key;
        EXPECT_EQ(sprite->name, c.sprite);
    }
    // Without an AssetsManager the lookup gives null even for a key that was found a moment ago.
    facade.AssetsManager = nullptr;
    EXPECT_EQ(facade.GetSpriteUI("Btn_Close"), nullptr);
}

TEST(ConstantTest, ResetRestoresTheStartingValues) {
    // Each value differs from the one expected after Reset, so a field that Reset skipped would
    // show. The fields are static, so the reset also keeps these values from reaching later tests
    // in the same process.
    Constant::strength = 3.0f;
    Constant::randomness = 1.0f;
    Constant::vibrato = 9;
    Constant::gapTimeInter = 5;
    Constant::RemoteConfig_InterShowAfterLevel = 7;
    Constant::enableAskGDPRPopup = true;
    Constant::Reset();
    EXPECT_FLOAT_EQ(Constant::strength, 0.1f);
    EXPECT_FLOAT_EQ(Constant::randomness, 90.0f);
    EXPECT_EQ(Constant::vibrato, 1);
    EXPECT_EQ(Constant::gapTimeInter, 30);
    EXPECT_EQ(Constant::RemoteConfig_InterShowAfterLevel, 1);
    EXPECT_FALSE(Constant::enableAskGDPRPopup);
}

}  // namespace
