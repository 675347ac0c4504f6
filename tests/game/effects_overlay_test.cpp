#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/CreateController.h"
#include "core/Pool.h"
#include "core/PoolIdentify.h"
#include "core/SmartPool.h"
#include "data/PlayerData.h"
#include "effects_test_support.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "gameplay/GameController.h"
#include "services/SoundManager.h"
#include "ui/effects/ShowFXCoin.h"
#include "ui/effects/pfb_ShowEffect.h"

namespace {

using effects_test::EffectsWorld;
using effects_test::MakeMonster;
using effects_test::MonsterRig;

// The effect overlay over a level: the pools of the effects, a level controller with its monster at
// (0, 1.8), the panel from its prefab and a profile holding 100 coins.
struct Overlay {
    explicit Overlay(EffectsWorld& in) : world(in) {
        world.Scene().CreateObject("Main Camera").AddComponent<engine::Camera>();
        world.Scene().CreateObject("Pools").AddComponent<SmartPool>();
        engine::GameObject& holder = world.Scene().CreateObject("CreateController", nullptr, false);
        CreateController& pools = holder.AddComponent<CreateController>();
        for (const char* name : {"Fx_Hit", "Fx_Hit_Coin", "Fx_Reflect", "Fx_Hit_Critical", "Fx_Hit_Deadly",
                                 "Fx_Bottle_Broken", "Fx_Excalibur_Hit"})
            pools.ListItemPool.push_back({name, 2, name});
        holder.SetActive(true);
        rig = MakeMonster(world.Scene());
        rig.body->GetTransform().SetPosition({0.0f, 1.8f, 0.0f});
        rig.body->GetTransform().SetLocalRotation(30.0f);
        level = &world.Scene().CreateObject("GameController").AddComponent<GameController>();
        level->currentMonster = rig.monster;
        profile = &world.Scene().CreateObject("PlayerData").AddComponent<PlayerData>();
        profile->SetCoin(100);
        engine::GameObject* object = world.Instantiate("pfb_ShowEffect");
        panel = object ? object->GetComponent<pfb_ShowEffect>() : nullptr;
        // Bound as the start-up binds them.
        Locator::Bind<GameController>(*level, *level);
        Locator::Bind<PlayerData>(*profile, *profile);
        if (panel) Locator::Bind<IHitEffects>(*panel, *panel);
        world.Frames(1);
    }

    // The copies of an effect that are switched on, wherever they are (under their pool's holder or
    // under the panel).
    std::vector<engine::GameObject*> Shown(const std::string& effect) const {
        std::vector<PoolIdentify*> marks;
        for (engine::GameObject* root : world.Scene().Roots()) root->GetComponentsInChildren(marks, true);
        std::vector<engine::GameObject*> shown;
        for (PoolIdentify* mark : marks)
            if (mark->GetPool() && mark->GetPool()->Template() == effect &&
                mark->GetGameObject().ActiveSelf())
                shown.push_back(&mark->GetGameObject());
        return shown;
    }
    engine::GameObject* Holder(const std::string& effect) const {
        return SmartPool::Live()->FindPool(effect)->TemplateContainer();
    }

    EffectsWorld& world;
    MonsterRig rig;
    GameController* level = nullptr;
    PlayerData* profile = nullptr;
    pfb_ShowEffect* panel = nullptr;
};

// Effects at a position play where they are asked, in their pool's holder; those of the whole monster
// play at the monster, under the panel at world scale 1, with their particles started. Each goes back
// to its pool 3 s of real time later; several of one kind play at once.
TEST(EffectOverlayTest, EffectsPlayWhereAskedAndGoHomeThreeRealSecondsLater) {
    struct Case {
        const char* effect;
        void (*show)(pfb_ShowEffect&);
        bool underPanel;
        float y;
    };
    const Case cases[] = {
        {"Fx_Hit",
         [](pfb_ShowEffect& p) {
             p.ShowNormalHitFX({0.5f, -1.0f, 0.0f});
         },
         false, -1.0f},
        {"Fx_Hit_Coin",
         [](pfb_ShowEffect& p) {
             p.ShowCoinHitFX({0.5f, -1.0f, 0.0f});
         },
         false, -1.0f},
        {"Fx_Reflect",
         [](pfb_ShowEffect& p) {
             p.ShowReflectFX({0.5f, -1.0f, 0.0f});
         },
         false, -1.0f},
        {"Fx_Bottle_Broken",
         [](pfb_ShowEffect& p) {
             p.ShowBottleBrokenFX({0.5f, -1.0f, 0.0f});
         },
         true, -1.0f},
        {"Fx_Hit_Critical", [](pfb_ShowEffect& p) { p.ShowCriticalFX(); }, true, 1.8f},
        {"Fx_Hit_Deadly", [](pfb_ShowEffect& p) { p.ShowDeadFX(); }, true, 1.8f},
    };
    for (const Case& c : cases) {
        EffectsWorld world;
        world.rt.GetTime().SetTimeScale(0.3f);
        Overlay overlay(world);
        ASSERT_NE(overlay.panel, nullptr);
        c.show(*overlay.panel);
        c.show(*overlay.panel);
        const std::vector<engine::GameObject*> shown = overlay.Shown(c.effect);
        ASSERT_EQ(shown.size(), 2u) << c.effect;
        for (engine::GameObject* effect : shown) {
            EXPECT_NEAR(effect->GetTransform().Position().y, c.y, 1e-3f) << c.effect;
            const bool underPanel = effect->IsChildOf(overlay.panel->GetGameObject());
            EXPECT_EQ(underPanel, c.underPanel) << c.effect;
            if (underPanel) {
                EXPECT_NEAR(effect->GetTransform().LossyScale().x, 1.0f, 1e-3f) << c.effect;
            }
            std::vector<engine::ParticleSystem*> particles;
            effect->GetComponentsInChildren(particles);
            for (const engine::ParticleSystem* p : particles) EXPECT_TRUE(p->IsAlive()) << c.effect;
        }
        world.Seconds(2.9);
        EXPECT_EQ(overlay.Shown(c.effect).size(), 2u) << c.effect;
        world.Seconds(0.15);
        EXPECT_TRUE(overlay.Shown(c.effect).empty()) << c.effect;
        for (engine::GameObject* effect : shown)
            EXPECT_EQ(effect->Parent(), overlay.Holder(c.effect)) << c.effect;
    }
}

// Shown and returned again and again, an effect keeps one entry on its pool's idle stack: returning it
// once through its own switch-off return, not twice.
TEST(EffectOverlayTest, ReturnsDoNotPileUpOnThePool) {
    EffectsWorld world;
    Overlay overlay(world);
    const Pool* pool = SmartPool::Live()->FindPool("Fx_Hit");
    ASSERT_NE(pool, nullptr);
    const std::size_t idle = pool->InactiveCount();
    for (int i = 0; i < 10; ++i) {
        overlay.panel->ShowNormalHitFX({0.0f, 0.0f, 0.0f});
        world.Seconds(3.1);
    }
    EXPECT_LE(pool->InactiveCount(), idle + 1);
    EXPECT_EQ(overlay.Shown("Fx_Hit").size(), 0u);
}

// The death break-up: each piece shows the monster's picture at its angle, over the monster, and the
// whole switches itself off when its animation ends.
TEST(EffectOverlayTest, DeathBreaksTheMonstersPictureApart) {
    EffectsWorld world;
    Overlay overlay(world);
    ASSERT_NE(overlay.panel, nullptr);
    ASSERT_EQ(overlay.panel->BreakImgList.size(), 4u);
    overlay.panel->ShowDeadFX();
    ASSERT_TRUE(overlay.panel->BreakFX->ActiveSelf());
    EXPECT_NEAR(overlay.panel->BreakFX->GetTransform().Position().y, 1.8f, 1e-3f);
    for (const engine::Image* piece : overlay.panel->BreakImgList) {
        EXPECT_EQ(piece->Sprite().name, "monster_1001");
        EXPECT_NEAR(piece->GetTransform().Rotation(), 30.0f, 1e-3f);
    }
    world.Seconds(0.8);
    EXPECT_FALSE(overlay.panel->BreakFX->ActiveSelf());
}

TEST(EffectOverlayTest, NoMonsterNoMonsterBurst) {
    EffectsWorld world;
    Overlay overlay(world);
    overlay.level->currentMonster = nullptr;
    overlay.panel->ShowCriticalFX();
    overlay.panel->ShowDeadFX();
    EXPECT_TRUE(overlay.Shown("Fx_Hit_Critical").empty());
    EXPECT_TRUE(overlay.Shown("Fx_Hit_Deadly").empty());
    EXPECT_FALSE(overlay.panel->BreakFX->ActiveSelf());
}

TEST(CoinFlightTest, SharesAddUpToTheCoins) {
    struct Case {
        int coins;
        std::vector<int> shares;
    };
    const Case cases[] = {
        {25, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}},
        {7, {0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
        {30, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<int> shares;
        for (int i = 0; i < 10; ++i) shares.push_back(ShowFXCoin::ShareOf(c.coins, 10, i));
        EXPECT_EQ(shares, c.shares) << c.coins;
    }
    for (int coins = 0; coins <= 500; ++coins)
        for (const int count : {1, 3, 10, 12}) {
            int sum = 0;
            for (int i = 0; i < count; ++i) sum += ShowFXCoin::ShareOf(coins, count, i);
            ASSERT_EQ(sum, coins) << coins << " over " << count;
        }
}

// The profile holds the coins before the first one moves; coin i lands 0.1 x i + 1.3 s after the call,
// and the counter shown rises in ten steps.
TEST(CoinFlightTest, TheCoinsAreCreditedAtOnceAndTheCounterRisesAsTheyLand) {
    EffectsWorld world;
    Overlay overlay(world);
    overlay.panel->ShowFXCoin(25, true);
    EXPECT_EQ(overlay.profile->Coin(), 125) << "credited before the flight";
    EXPECT_EQ(world.rt.Platform().preferences->GetInt("Coin", 0), 125) << "and saved";
    const ShowFXCoin& flight = *overlay.panel->GetShowFXCoin();
    std::vector<std::pair<double, int>> steps;
    int shown = overlay.profile->Coin() - flight.CoinsInFlight();
    EXPECT_EQ(shown, 100) << "the counter shows the coins still flying as not yet arrived";
    for (int frame = 1; frame <= 150; ++frame) {
        world.Frames(1);
        const int now = overlay.profile->Coin() - flight.CoinsInFlight();
        if (now != shown) {
            steps.push_back({frame / 60.0, now - shown});
            shown = now;
        }
    }
    ASSERT_EQ(steps.size(), 10u);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_NEAR(steps[i].first, 1.3 + 0.1 * static_cast<double>(i), 1.5 / 60.0) << "coin " << i;
        EXPECT_EQ(steps[i].second, i < 9 ? 2 : 7) << "coin " << i;
    }
    EXPECT_EQ(overlay.profile->Coin(), 125);
}

TEST(CoinFlightTest, ACreditAtTheTopOfTheRangeSaturates) {
    EffectsWorld world;
    Overlay overlay(world);
    overlay.profile->SetCoin(std::numeric_limits<std::int32_t>::max() - 5);
    overlay.panel->ShowFXCoin(25, true);
    EXPECT_EQ(overlay.profile->Coin(), std::numeric_limits<std::int32_t>::max());
}

TEST(CoinFlightTest, EveryCoinClinksButTheLastOnlyWithAds) {
    for (const bool isShowAds : {false, true}) {
        EffectsWorld world;
        world.Scene().CreateObject("SoundManager").AddComponent<SoundManager>();
        Overlay overlay(world);
        const int before = world.rt.Audio().PlayCount("COIN_COLLECTION");
        overlay.panel->ShowFXCoin(25, isShowAds);
        world.Seconds(2.5);
        EXPECT_EQ(world.rt.Audio().PlayCount("COIN_COLLECTION") - before, isShowAds ? 10 : 9) << isShowAds;
    }
}

// Coins are never lost: a new flight started while coins are in the air shows the rest at once, then
// flies its own; quitting or losing the panel mid-flight changes nothing that was credited.
TEST(CoinFlightTest, ARestartShowsTheCoinsStillInTheAirAtOnce) {
    EffectsWorld world;
    Overlay overlay(world);
    overlay.panel->ShowFXCoin(25, true);
    world.Seconds(1.52);  // coins 0, 1 and 2 have landed
    const ShowFXCoin& flight = *overlay.panel->GetShowFXCoin();
    ASSERT_EQ(overlay.profile->Coin() - flight.CoinsInFlight(), 106);
    overlay.panel->ShowFXCoin(10, true);
    EXPECT_EQ(overlay.profile->Coin(), 135);
    EXPECT_EQ(overlay.profile->Coin() - flight.CoinsInFlight(), 125);
    world.Seconds(2.5);
    EXPECT_EQ(overlay.profile->Coin(), 135);
    EXPECT_EQ(flight.CoinsInFlight(), 0);
}

TEST(CoinFlightTest, QuittingOrLosingThePanelMidFlightKeepsWhatWasCredited) {
    for (const bool quit : {true, false}) {
        EffectsWorld world;
        Overlay overlay(world);
        overlay.panel->ShowFXCoin(25, true);
        world.Seconds(0.5);
        if (quit)
            world.rt.Quit();
        else
            world.Scene().DestroyImmediate(overlay.panel->GetGameObject());
        EXPECT_EQ(world.rt.Platform().preferences->GetInt("Coin", 0), 125) << quit;
    }
}

}  // namespace
