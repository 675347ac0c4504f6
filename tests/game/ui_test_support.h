#pragma once

// The whole game booted headless for the screens' tests: the shipped assets and start scene, a chosen
// screen size, frames of 1/60 s, and ways to the panels, the profile and the level controller.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StartScene.h"
#include "core/Constant.h"
#include "core/EventHandler.h"
#include "composition/Facade.h"
#include "composition/GameManager.h"
#include "core/TweenHandler.h"
#include "data/ConfigController.h"
#include "data/PlayerData.h"
#include "engine/platform_test_support.h"
#include "engine/render/CameraView.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/Text.h"
#include "gameplay/GameController.h"
#include "services/AnalyticsManager.h"
#include "ui/UIManager.h"
#include "ui/pfb_Gameplay.h"

namespace ui_test {

using platform_test::LogCapture;

inline engine::RuntimeOptions Options() {
    engine::RuntimeOptions options;
    options.assetsDir = BLADESPIN_ASSETS;
    return options;
}

inline void ResetProcessTables() {
    Constant::Reset();
    EventHandler::Reset();
    TweenHandler::Reset();
    AnalyticsManager::Reset();
}

// A booted game. Store values set before Boot() are what the profile loads.
class GameWorld {
public:
    explicit GameWorld(engine::Vec2 screen = {540.0f, 960.0f}) : rt(Options()) {
        engine::CameraView view;
        view.outputSize = screen;
        rt.Input().SetView(view);
    }
    ~GameWorld() { ResetProcessTables(); }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    void Boot(int frames = 2) {
        app::BuildStartScene(rt);
        Frames(frames);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) rt.Frame(1.0f / 60.0f);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    engine::IPreferences& Store() { return *rt.Platform().preferences; }
    UIManager& Ui() { return *UIManager::Instance(); }
    pfb_Gameplay& Hud() { return *Ui().pfb_Gameplay.Get(); }
    PlayerData& Profile() { return *Facade::Instance()->PlayerData; }
    GameManager& Manager() { return *GameManager::Instance(); }
    GameController* Controller() { return Manager().GameController; }

    // Active texts anywhere in the scene that read `text`.
    int ShownTexts(const std::string& text) {
        std::vector<engine::Text*> texts;
        rt.GetScene().FindAllOfType<engine::Text>(texts);
        int count = 0;
        for (const engine::Text* t : texts)
            if (t->GetText() == text) ++count;
        return count;
    }

    LogCapture log;
    engine::Runtime rt;
};

}  // namespace ui_test
