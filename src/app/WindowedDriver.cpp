/*
 * Runs a game session in a real window, from opening SDL's video to the final exit code. An event
 * pump turns SDL events into queued pointer and key input, and a frame step then pumps, advances
 * the session by the elapsed time and records statistics. The same frame and finish steps serve
 * two loops: a paced one on the desktop and the page's own in the browser. Both steps work on the
 * locals of the run function, so those must stay alive until the finish step is done.
 */
#include "app/WindowedDriver.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/audio/AudioSystem.h"
#include "engine/diagnostics/FramePhases.h"
#include "engine/render/Window.h"
#include "engine/ui/InputSystem.h"
#ifdef __EMSCRIPTEN__
#include "app/web/BrowserLoop.h"
#endif

namespace app {

namespace {

// Mouse buttons and touches are pointers; touch ids are folded into a small range.
constexpr int kMousePointer = 0;
// Finger 10 becomes 1 + 10 % 8 = 3. The added 1 keeps non-negative finger ids off pointer 0, the
// mouse.
int TouchPointer(SDL_FingerID finger) {
    return 1 + static_cast<int>(finger % 8);
}

// Uses the system clock because the value is a point in time since the Unix epoch; frame lengths
// are measured with the steady clock instead, which cannot jump.
std::int64_t UnixMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Local time to the second. The stamp is 15 characters plus the terminator, which fits the buffer.
std::filesystem::path ScreenshotName(const std::filesystem::path& dataDir) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return dataDir / (std::string("screenshot-") + stamp + ".png");
}

// Drains SDL's queue once per frame. It only refers to the window and the runtime, so both must
// outlive its last Pump.
class EventPump {
public:
    EventPump(engine::Window& window, engine::Runtime& runtime, bool passInput)
        : m_Window(window), m_Runtime(runtime), m_PassInput(passInput) {}

    // False once the player closed the window.
    bool Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // The window and the haptics get every event, even when player input is ignored, and
            // so does the quit check below; only Dispatch is held back.
            m_Window.HandleEvent(event);
            m_Runtime.Platform().haptics->HandleEvent(event);
            if (event.type == SDL_QUIT) return false;
            if (m_PassInput) Dispatch(event);
        }
        return true;
    }

private:
    // Translates one event into queued input. Positions are converted to window pixels first,
    // whichever device they come from.
    void Dispatch(const SDL_Event& event) {
        engine::InputSystem& input = m_Runtime.Input();
        switch (event.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also sends a made-up mouse event for a touch. The finger events below
                // already cover it, so letting it through would queue one tap twice.
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
                {
                    // Mouse positions come in window points, which differ from pixels on a
                    // high-density display.
                    const engine::Vec2 p = m_Window.PointToPixels(
                        {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                    if (event.type == SDL_MOUSEBUTTONDOWN)
                        input.QueuePointerDown(kMousePointer, p);
                    else
                        input.QueuePointerUp(kMousePointer, p);
                }
                return;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) return;
                input.QueuePointerMove(kMousePointer,
                                       m_Window.PointToPixels({static_cast<float>(event.motion.x),
                                                               static_cast<float>(event.motion.y)}));
                return;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const engine::Vec2 pixels = m_Window.PixelSize();
                // Finger positions are fractions of the window: x = 0.5 in a window 800 pixels
                // wide gives 400.
                const engine::Vec2 p{event.tfinger.x * pixels.x, event.tfinger.y * pixels.y};
                const int id = TouchPointer(event.tfinger.fingerId);
                if (event.type == SDL_FINGERDOWN)
                    input.QueuePointerDown(id, p);
                else if (event.type == SDL_FINGERUP)
                    input.QueuePointerUp(id, p);
                else
                    input.QueuePointerMove(id, p);
                return;
            }
            case SDL_KEYDOWN:
                // A held key sends repeats; dropping them makes one press count once.
                if (event.key.repeat) return;
                switch (event.key.keysym.sym) {
                    case SDLK_SPACE:
                        input.QueueKey(engine::UiKey::Space);
                        return;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        input.QueueKey(engine::UiKey::Enter);
                        return;
                    case SDLK_ESCAPE:
                    // The back button of an Android device acts as Escape.
                    case SDLK_AC_BACK:
                        input.QueueKey(engine::UiKey::Escape);
                        return;
                    case SDLK_F11:
                        input.QueueKey(engine::UiKey::F11);
                        return;
                    case SDLK_F12:
                        input.QueueKey(engine::UiKey::F12);
                        return;
                    default:
                        return;
                }
            default:
                return;
        }
    }

    engine::Window& m_Window;
    engine::Runtime& m_Runtime;
    bool m_PassInput = true;
};

}  // namespace

// Returns 1 early if video or the window fails; after that, the exit code comes from the finish
// step, which also tears things down in order.
int RunWindowed(const WindowedRun& run, RunReport& report,
                const std::optional<std::filesystem::path>& screenshot) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        spdlog::error("Cannot start the video system: {}. Run with --headless where there is no display.",
                      SDL_GetError());
        return 1;
    }
    SessionConfig config = run.session;
    config.headless = false;
    // The runtime and services are made first: opening a GL window waits for the GL driver, which a
    // worker is still loading (GraphicsDriverPreload).
    auto session = std::make_unique<GameSession>(config, nullptr, true);
    engine::WindowOptions windowOptions;
    windowOptions.title = run.session.settings.windowTitle;
    auto window = engine::Window::Create(windowOptions);
    if (!window) {
        spdlog::error("No window could be opened. Run with --headless where there is no display.");
        // The session goes before the SDL subsystems are shut down.
        session.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    session->AttachWindow(*window);
    int exitCode = 0;
    {
        engine::Runtime& runtime = session->GetRuntime();
        bool screenshotRequested = false;
        // Both callbacks capture locals by reference. The screenshot one only sets a flag, which
        // the frame step acts on once the frame is complete.
        runtime.Input().SetFullscreenToggle([&window] { window->ToggleFullscreen(); });
        runtime.Input().SetScreenshotRequest([&screenshotRequested] { screenshotRequested = true; });
        session->Boot();
        if (run.afterBoot) run.afterBoot(runtime);
        // The start scene as it woke (the loading screen over the background) goes on screen before the
        // first frame, whose start-up step builds the screens, pools and game under it: the player sees
        // real content while that runs. Only drawn; no frame, input or time passes.
        runtime.RenderNow();
        report.firstPresentUnixMicros = UnixMicros();
        // SDL's audio and the device open after that picture (on a worker, while the first frame builds).
        runtime.Audio().StartDevice();

        EventPump pump(*window, runtime, !run.ignorePlayerInput);
        using Clock = std::chrono::steady_clock;
        // Taken after boot and the first picture, so their duration does not count towards the
        // first frame's step.
        auto last = Clock::now();
        report.stats.Start();
        // One frame; false once the run is over.
        const auto frame = [&]() -> bool {
            // Time spent on events is measured apart from the frame and handed to the statistics.
            const std::int64_t pumping = engine::MonotonicNanos();
            if (!pump.Pump()) return false;
            const std::int64_t pumped = engine::MonotonicNanos() - pumping;
            const auto now = Clock::now();
            const float wall = std::chrono::duration<float>(now - last).count();
            // A given frameStep decides how far the game advances; the wall time is then only its
            // argument.
            const float delta = run.frameStep ? run.frameStep(wall) : wall;
            last = now;
            report.stats.BeginFrame(session->GetRuntime());
            session->Frame(delta);
            report.stats.EndFrame(runtime, pumped);
            if (screenshotRequested) {
                screenshotRequested = false;
                const auto file = ScreenshotName(session->DataDir());
                if (session->SaveScreenshot(file)) spdlog::info("Screenshot saved to {}", file.string());
            }
            // These checks come before afterFrame, so a frame that meets the limit or an exit
            // request ends the run without that call.
            if (run.frameLimit && report.stats.Frames() >= run.frameLimit) return false;
            if (runtime.ExitRequested()) return false;
            return !run.afterFrame || run.afterFrame(runtime);
        };
        const auto finish = [&]() -> int {
            // Needs the session still running and the window open, so it comes before the
            // shutdown. A failed save makes the exit code at least 1.
            if (screenshot && !session->SaveScreenshot(*screenshot)) exitCode = 1;
            if (run.beforeShutdown) run.beforeShutdown(runtime);
            session->Shutdown();
            window.reset();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            // What the report found at shutdown (progress not saved) fails the run as well.
            report.exitCode = std::max(report.exitCode, exitCode);
            // Runs once report.exitCode is final: the larger of the report's own code and this
            // run's, so 0 and 1 give 1.
            if (run.afterRun) run.afterRun();
            return report.exitCode;
        };
#ifdef __EMSCRIPTEN__
        // Does not return, which keeps the locals that both lambdas refer to in place.
        RunBrowserLoop(frame, finish);
#else
        for (;;) {
            const auto start = Clock::now();
            if (!frame()) break;
            // Without vsync, pace to the target frame rate rather than spinning a core.
            const int fps = runtime.GetTime().TargetFrameRate();
            // A target of zero or less falls back to 60, a budget of about 16.7 ms.
            const auto budget = std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60));
            const auto spent = Clock::now() - start;
            // Sleeps only if under 90% of the budget is used. At 60 fps that is 15 ms: a 10 ms
            // frame waits 6 ms (6.7 cut to whole milliseconds), while one that vsync held for 16
            // ms does not wait again.
            if (spent < budget * 0.9)
                SDL_Delay(
                    static_cast<Uint32>(std::chrono::duration<double, std::milli>(budget - spent).count()));
        }
        return finish();
#endif
    }
}

}  // namespace app
