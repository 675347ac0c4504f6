#pragma once

// Two worlds for the gameplay's tests: a bare headless engine that builds the shipped monster and knife
// prefabs (no services, so every call to a screen or service is skipped), and the whole game booted
// headless on a fresh data folder, for the level flow.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "core/Constant.h"
#include "core/EventHandler.h"
#include "composition/Facade.h"
#include "composition/GameComponents.h"
#include "composition/GameManager.h"
#include "core/TweenHandler.h"
#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "engine/physics/Contact.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform_test_support.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "gameplay/GameController.h"
#include "gameplay/KnifeController.h"
#include "gameplay/MonsterController.h"
#include "services/AnalyticsManager.h"

namespace gameplay_test {

using platform_test::LogCapture;

inline void ResetProcessTables() {
    Constant::Reset();
    EventHandler::Reset();
    TweenHandler::Reset();
    AnalyticsManager::Reset();
}

// The engine with every game component registered, and nothing else in the scene.
class PrefabWorld {
public:
    explicit PrefabWorld(const std::uint64_t seed = 7) : rt(Options(seed)) {
        ResetProcessTables();
        RegisterGameComponents(rt.Components());
    }
    ~PrefabWorld() { ResetProcessTables(); }

    engine::Scene& Scene() { return rt.GetScene(); }

    // Built switched off, so that it can be loaded and placed first, as the level does.
    engine::GameObject& Build(const std::string& prefab) {
        engine::InstantiateOptions options;
        options.active = false;
        engine::GameObject* object = rt.GetResources().Instantiate(prefab, options);
        EXPECT_NE(object, nullptr) << prefab;
        return *object;
    }

    // A monster of the prefab with `hp` hit points and the spin type, placed at the level's spot and
    // switched on (its reset runs).
    MonsterController& Monster(const std::string& prefab, const int hp, const int spinType = 0,
                               const int spinSpeedIncrease = 0) {
        engine::GameObject& object = Build(prefab);
        auto* monster = object.GetComponent<MonsterController>();
        LevelData level;
        level.SpinType = spinType;
        level.SpinSpeedIncrease = spinSpeedIncrease;
        MonsterData data;
        data.Id = 1001;
        data.HP = hp;
        monster->LoadData(level, data);
        object.GetTransform().SetPosition({0.0f, 1.9f, 0.0f});
        object.SetActive(true);
        return *monster;
    }

    // A knife of the prefab resting at the spawn point with `damage`.
    KnifeController& Knife(const std::string& prefab, const int damage = 10) {
        engine::GameObject& object = Build(prefab);
        auto* knife = object.GetComponent<KnifeController>();
        object.GetTransform().SetPosition({0.0f, -3.9f, 0.0f});
        knife->Damage = damage;
        knife->OnReset();
        object.SetActive(true);
        return *knife;
    }

    void Frames(const int count) {
        for (int i = 0; i < count; ++i) rt.Frame(1.0f / 60.0f);
    }
    void Seconds(const double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    LogCapture log;
    engine::Runtime rt;

private:
    static engine::RuntimeOptions Options(const std::uint64_t seed) {
        engine::RuntimeOptions options;
        options.assetsDir = BLADESPIN_ASSETS;
        options.seed = seed;
        return options;
    }
};

// A solid contact with `other`, as the physics step reports it to the knife.
inline engine::Collision Touch(engine::GameObject& other) {
    engine::Collision contact;
    contact.other = &other;
    return contact;
}

// The whole game, booted headless on its own data folder with the profile preset, and run until its
// first level is live.
class GameWorld {
public:
    explicit GameWorld(const std::vector<std::pair<std::string, int>>& prefs = {},
                       const std::uint64_t seed = 7, const engine::Vec2 output = {540.0f, 960.0f})
        : m_Folder("bladespin-gameplay") {
        {
            auto services = engine::PlatformServices::CreateDefault(engine::DataFolder(m_Folder.GetPath()));
            services.preferences->SetInt("LevelTutorialMode", 0);
            for (const auto& [key, value] : prefs) services.preferences->SetInt(key, value);
        }
        app::SessionConfig config;
        config.seed = seed;
        config.assetsDir = BLADESPIN_ASSETS;
        config.dataDir = m_Folder.GetPath();
        config.headlessOutput = output;
        session = std::make_unique<app::GameSession>(config);
        session->Boot();
        UntilLive();
    }
    ~GameWorld() {
        session.reset();
        ResetProcessTables();
    }

    GameManager& Manager() { return *GameManager::Live(); }
    GameController& Level() { return *Manager().GameController; }
    GAME_STATE State() { return Manager().GAME_STATE(); }

    void Frames(const int count) {
        for (int i = 0; i < count; ++i) session->Frame();
    }
    void Seconds(const double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Runs until the level takes throws (at most 10 s); false when it never does.
    bool UntilLive() {
        for (int i = 0; i < 600; ++i) {
            if (GameManager* manager = GameManager::Live(); manager && manager->GameController &&
                                                            manager->GAME_STATE() == GAME_STATE::START &&
                                                            manager->GameController->currentKnife)
                return true;
            session->Frame();
        }
        return false;
    }
    // Rebuilds the level from a record of the normal table (a still, bonus-free level by default).
    void PlayLevel(const int monsterId, const int knives = 10, const int spinType = 0) {
        LevelData record;
        record.LevelId = 1;
        record.MonsterId = monsterId;
        record.SpinType = spinType;
        record.KnifeNumber = knives;
        Tables().LevelConfig.ListLevelData.front() = record;
        Level().CurrentLevelData.reset();
        Level().OnRestart();
        EXPECT_TRUE(UntilLive());
    }
    ConfigController& Tables() { return *Facade::Live()->ConfigController; }
    PlayerData& Profile() { return *Facade::Live()->PlayerData; }

    LogCapture log;
    std::unique_ptr<app::GameSession> session;

private:
    engine::TempFolder m_Folder;
};

}  // namespace gameplay_test
