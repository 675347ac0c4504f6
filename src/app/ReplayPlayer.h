#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ReplayFile.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {
class Runtime;
}

namespace app {

class ScenarioInput;
struct UiCommandResult;

// Plays a recording back into a runtime booted from the recording's seed and profile: each frame gets
// the recorded input in its input phase, the recorded amount of work from other threads (waited for
// when it is late), the recorded presses after it, and its state is checked against every recorded
// hash. The first difference ends the replay and says at which frame.
class ReplayPlayer final : public engine::MainThreadQueue::Gate {
public:
    enum class Outcome { Running, Matched, Diverged };
    // How long a frame waits for recorded work that has not arrived yet.
    static constexpr int kWorkWaitSeconds = 10;

    explicit ReplayPlayer(const Replay& replay);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    void Attach(engine::Runtime& runtime);
    void Detach();
    // After each frame: the recorded hashes and presses of that frame. False once the replay is over.
    bool AfterFrame();
    // The seconds the next frame advances: the recorded length, 1/60 s unless noted.
    float NextStep() const;
    Outcome GetOutcome() const { return m_Outcome; }
    // What happened, one paragraph for the player.
    const std::string& Summary() const { return m_Summary; }
    std::uint64_t LastFrame() const { return m_LastFrame; }

    std::size_t Admit(engine::MainThreadQueue& queue) override;

private:
    void Feed();
    UiCommandResult Press(const ReplayEvent& click);
    void Diverge(std::string why);
    // The recorded and replayed states when the next event is this frame's checkpoint, else empty.
    std::string CheckpointDetail() const;
    std::uint64_t Frame() const;
    bool At(ReplayEvent::Kind kind) const;

    const Replay& m_Replay;
    std::size_t m_Cursor = 0;
    engine::Runtime* m_Runtime = nullptr;
    std::unique_ptr<ScenarioInput> m_Input;
    float m_ScaleX = 1.0f;
    float m_ScaleY = 1.0f;
    std::uint64_t m_LastFrame = 0;
    std::uint64_t m_LastMatch = 0;
    std::uint64_t m_Checked = 0;
    // The digests of the replayed frames since the last checkpoint, by frame.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> m_Digests;
    Outcome m_Outcome = Outcome::Running;
    std::string m_Summary;
};

struct ReplayRunOptions {
    std::filesystem::path file;
    std::filesystem::path assetsDir;
    // Where the recorded profile is laid out (must be empty or new); a fresh temporary folder when absent.
    std::optional<std::filesystem::path> dataDir;
    bool headless = true;
    std::optional<std::filesystem::path> screenshot;
};

// Reads, checks and plays a recording; prints the outcome. 0: it matched; 1: it diverged; 2: it cannot
// be played (not a recording, another build, an unusable data folder).
int RunReplay(const ReplayRunOptions& options);

}  // namespace app
