#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/GameSettings.h"
#include "composition/ServiceHost.h"
#include "engine/math/Vec.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/SafeArea.h"

namespace engine {
class Window;
}

namespace app {

struct SessionConfig {
    std::uint64_t seed = 1;
    bool headless = true;
    std::filesystem::path assetsDir;
    std::optional<std::filesystem::path> dataDir;
    // Headless output size, for layout and screenshots (portrait 540 x 960 unless asked otherwise).
    engine::Vec2 headlessOutput{540.0f, 960.0f};
    // Boot the engine demo instead of the game.
    bool demoScene = false;
    // The screen's unsafe edges as the platform or a setting gives them; none: the aspect's default.
    std::optional<engine::SafeInsets> safeInsets;
    // The game's names: data and cache folder, window title, sorting layers.
    engine::AppSettings settings = GameSettings();
    // The ad network, the analytics and the services' options of the run.
    ServiceHost::Config services;
};

// One boot of the game: the platform services on the data folder, a runtime and the start scene.
// Headless sessions draw only when a screenshot is taken; windowed ones draw every frame.
class GameSession {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // `window` is null for a headless session, unless `awaitWindow`: then the session waits without a
    // renderer for AttachWindow (a windowed start makes its runtime and services while the display and
    // the GL driver come up).
    GameSession(const SessionConfig& config, engine::Window* window = nullptr, bool awaitWindow = false);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Runtime& GetRuntime() { return *m_Runtime; }
    const std::filesystem::path& DataDir() const { return m_DataDir; }
    const SessionConfig& Config() const { return m_Config; }
    // The services' platform objects (ad network, analytics sink) of this boot.
    ServiceHost& Services() { return *m_Services; }

    // The window's renderer and view, before Boot.
    void AttachWindow(engine::Window& window);
    // Builds the start scene (or the engine demo).
    void Boot();
    // Normal shutdown: every component hears the application quit, then the scene is torn down.
    void Shutdown();
    // Drops the game without any shutdown step, as a crash would.
    void Kill();
    void Frame(float seconds = kFrameSeconds);
    // Draws the current frame (headless: on the software renderer) and writes it as a PNG.
    bool SaveScreenshot(const std::filesystem::path& file);

private:
    SessionConfig m_Config;
    std::filesystem::path m_DataDir;
    std::unique_ptr<engine::Runtime> m_Runtime;
    // Created after the runtime, gone before it.
    std::unique_ptr<ServiceHost> m_Services;
};

// The assets of the running binary: beside it in a build tree, in ../share/bladespin once installed.
std::filesystem::path DefaultAssetsDir();

}  // namespace app
