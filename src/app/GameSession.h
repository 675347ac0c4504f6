#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/runtime/Runtime.h"

namespace app {

struct SessionConfig {
    std::uint64_t seed = 1;
    bool headless = true;
    std::filesystem::path assetsDir;
    std::optional<std::filesystem::path> dataDir;
};

// One boot of the game: the platform services on the data folder, a runtime and the start scene.
class GameSession {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit GameSession(const SessionConfig& config);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Runtime& GetRuntime() { return *m_Runtime; }
    const std::filesystem::path& DataDir() const { return m_DataDir; }

    // Builds the start scene.
    void Boot();
    // Normal shutdown: every component hears the application quit, then the scene is torn down.
    void Shutdown();
    // Drops the game without any shutdown step, as a crash would.
    void Kill();
    void Frame(float seconds = kFrameSeconds);

private:
    std::filesystem::path m_DataDir;
    std::unique_ptr<engine::Runtime> m_Runtime;
};

// The assets folder beside the running binary.
std::filesystem::path DefaultAssetsDir();

}  // namespace app
