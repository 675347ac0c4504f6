#pragma once

#include <cstdint>
#include <functional>

#include "app/GameSession.h"
#include "app/Report.h"

namespace app {

struct WindowedRun {
    SessionConfig session;
    std::uint64_t frameLimit = 0;  // 0: until the window closes
    // The seconds a frame advances, given the wall-clock time since the last one; unset: the wall clock.
    // Recording and replaying give fixed steps, so the same frames play windowed and headless.
    std::function<float(float wallSeconds)> frameStep;
    // Replaying: the player's pointer and keys are not passed on (closing the window still ends the run).
    bool ignorePlayerInput = false;
    // Once the session has booted, before its first frame (a recorder or a replay taps it here).
    std::function<void(engine::Runtime&)> afterBoot;
    // After every frame; false ends the run (the autoplay bot is done).
    std::function<bool(engine::Runtime&)> afterFrame;
    // Just before the session shuts down, to read what the run reached.
    std::function<void(engine::Runtime&)> beforeShutdown;
    // Once the session has shut down and the report is complete. In the browser RunWindowed does not
    // return (the page owns the loop), so what follows a run belongs here.
    std::function<void()> afterRun;
};

// Runs the game in a window: SDL events to the input system, frames at the display's rate (vsync, else
// paced to the target frame rate), until the window closes or the frame limit. Returns the exit code;
// fills the report.
int RunWindowed(const WindowedRun& run, RunReport& report,
                const std::optional<std::filesystem::path>& screenshot);

}  // namespace app
