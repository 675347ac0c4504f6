#pragma once

// A headless engine for the application core's tests: the core and data components registered, the
// process-wide tables of the game emptied, and the small template prefabs of fixtures/core (or the
// shipped assets for start-up tests).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "composition/GameComponents.h"
#include "core/Constant.h"
#include "core/CoreComponents.h"
#include "core/EventHandler.h"
#include "core/TweenHandler.h"
#include "data/DataComponents.h"
#include "engine/platform_test_support.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "services/AnalyticsManager.h"

namespace core_test {

using platform_test::LogCapture;

inline std::filesystem::path FixtureAssets() {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures" / "core";
}

inline void ResetProcessTables() {
    Constant::Reset();
    EventHandler::Reset();
    TweenHandler::Reset();
    AnalyticsManager::Reset();
}

inline engine::RuntimeOptions OptionsFor(const std::filesystem::path& assets) {
    engine::RuntimeOptions options;
    options.assetsDir = assets;
    return options;
}

// One runtime per test; the log is captured from before it starts.
class CoreWorld {
public:
    explicit CoreWorld(const std::filesystem::path& assets = FixtureAssets()) : rt(OptionsFor(assets)) {
        ResetProcessTables();
        RegisterCoreComponents(rt.Components());
        RegisterDataComponents(rt.Components());
        RegisterCompositionComponents(rt.Components());
    }
    ~CoreWorld() { ResetProcessTables(); }

    engine::Scene& Scene() { return rt.GetScene(); }
    engine::GameObject* Instantiate(const std::string& prefab) {
        return rt.GetResources().Instantiate(prefab);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) rt.Frame(1.0f / 60.0f);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    LogCapture log;
    engine::Runtime rt;
};

}  // namespace core_test
