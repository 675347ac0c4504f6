/*
 * Drives a game session from a recording and compares its state with the recorded one. RunReplay
 * reads the recording, lays out its profile, builds the session and runs it windowed or headless.
 * For each frame NextStep gives the length, Admit lets in the recorded work, Feed queues the
 * input, and AfterFrame presses objects and checks hashes. They all share m_Cursor, the index of
 * the next event, so an event not taken at its place in the frame is noticed by AfterFrame. Once
 * m_Outcome leaves Running, Admit, Feed and AfterFrame do nothing more.
 */
#include "app/ReplayPlayer.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/GameSession.h"
#include "app/ReplayState.h"
#include "app/ScenarioInput.h"
#include "app/WindowedDriver.h"
#include "engine/platform/AppVersion.h"
#include "engine/platform/TempFolder.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/InputSystem.h"

namespace app {

namespace {
std::string Hex(const std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Digests kept for the frames since the last checkpoint; more than a checkpoint's worth is never needed.
constexpr std::size_t kMaxDigests = 240;

// The kinds Feed consumes. AfterFrame uses the same test to find input that was left over, so a
// new input kind needs both this test and a case in Feed.
bool IsInput(const ReplayEvent::Kind kind) {
    using Kind = ReplayEvent::Kind;
    return kind == Kind::Down || kind == Kind::Move || kind == Kind::Up || kind == Kind::Key;
}
}  // namespace

// Keeps a reference, not a copy: the recording must outlive the player.
ReplayPlayer::ReplayPlayer(const Replay& replay) : m_Replay(replay) {}

ReplayPlayer::~ReplayPlayer() {
    Detach();
}

// Needs a booted runtime, and hooks this object into its input and main thread queue. Detach has
// to run while that runtime still exists.
void ReplayPlayer::Attach(engine::Runtime& runtime) {
    m_Runtime = &runtime;
    m_Input = std::make_unique<ScenarioInput>(runtime);
    const engine::Vec2 screen = runtime.Input().ScreenSize();
    const engine::Vec2 recorded = m_Replay.header.output;
    if (recorded.x > 0.0f && recorded.y > 0.0f) {
        // Recorded positions are in the pixels of the recorded output. With 540 x 960 recorded and
        // a screen of 1080 x 1920 both factors are 2, so (100, 50) is fed as (200, 100). A size of
        // zero or less keeps the factors at 1.
        m_ScaleX = screen.x / recorded.x;
        m_ScaleY = screen.y / recorded.y;
    }
    runtime.Input().SetFeed([this](engine::InputSystem&) { Feed(); });
    runtime.MainThread().SetGate(this);
}

void ReplayPlayer::Detach() {
    // Makes a second call harmless: RunReplay detaches before shutdown and the destructor calls
    // this again.
    if (!m_Runtime) return;
    m_Input.reset();
    m_Runtime->Input().SetFeed({});
    m_Runtime->MainThread().SetGate(nullptr);
    m_Runtime = nullptr;
}

std::uint64_t ReplayPlayer::Frame() const {
    return m_Runtime ? m_Runtime->GetTime().FrameCount() : 0;
}

// Whether the very next event is of this kind and belongs to the current frame. Later events of
// the frame are not searched.
bool ReplayPlayer::At(const ReplayEvent::Kind kind) const {
    return m_Cursor < m_Replay.events.size() && m_Replay.events[m_Cursor].kind == kind &&
           m_Replay.events[m_Cursor].frame == Frame();
}

// Asked before the frame starts, while Frame() still gives the previous one, hence the + 1: after
// frame 11 it looks for a step of frame 12. It leaves the cursor alone, so asking twice gives the
// same answer.
float ReplayPlayer::NextStep() const {
    if (m_Cursor < m_Replay.events.size() && m_Replay.events[m_Cursor].kind == ReplayEvent::Kind::Step &&
        m_Replay.events[m_Cursor].frame == Frame() + 1)
        return m_Replay.events[m_Cursor].position.x;
    return GameSession::kFrameSeconds;
}

std::size_t ReplayPlayer::Admit(engine::MainThreadQueue& queue) {
    // NextStep has already used this event. It must be passed over here, or the work and input
    // recorded behind it would never reach the cursor.
    if (At(ReplayEvent::Kind::Step)) ++m_Cursor;
    // With no work recorded for this frame the answer is 0, even if results are already waiting;
    // they have to stay until the frame in which the recorded session ran them.
    if (m_Outcome != Outcome::Running || !At(ReplayEvent::Kind::Work)) return 0;
    const auto count = static_cast<std::size_t>(m_Replay.events[m_Cursor].number);
    ++m_Cursor;
    // Results can arrive later than they did in the recorded session, so the frame blocks until
    // enough are there. With "work 3" it waits for three and admits exactly three.
    if (!queue.WaitFor(count, std::chrono::seconds(kWorkWaitSeconds))) {
        Diverge("frame " + std::to_string(Frame()) + " waited " + std::to_string(kWorkWaitSeconds) +
                " s for " + std::to_string(count) +
                " results of other threads (network, files) that never came");
        return 0;
    }
    return count;
}

void ReplayPlayer::Feed() {
    if (m_Outcome != Outcome::Running) return;
    engine::InputSystem& input = m_Runtime->Input();
    // Stops at the first event that is not input. A work event still at the cursor would hold back
    // the input behind it, so a frame's events must lie in the order in which Admit and Feed are
    // called.
    while (m_Cursor < m_Replay.events.size() && m_Replay.events[m_Cursor].frame == Frame() &&
           IsInput(m_Replay.events[m_Cursor].kind)) {
        const ReplayEvent& event = m_Replay.events[m_Cursor++];
        const engine::Vec2 at{event.position.x * m_ScaleX, event.position.y * m_ScaleY};
        switch (event.kind) {
            case ReplayEvent::Kind::Down:
                input.QueuePointerDown(event.pointerId, at);
                break;
            case ReplayEvent::Kind::Move:
                input.QueuePointerMove(event.pointerId, at);
                break;
            case ReplayEvent::Kind::Up:
                input.QueuePointerUp(event.pointerId, at);
                break;
            // Only Key gets here, since the loop condition lets through just the three pointer
            // kinds and Key.
            default:
                input.QueueKey(static_cast<engine::UiKey>(event.number));
                break;
        }
    }
}

bool ReplayPlayer::AfterFrame() {
    if (m_Outcome != Outcome::Running) return false;
    const std::uint64_t frame = Frame();
    m_LastFrame = frame;
    // Taken before the events are handled, because a Frames event of this frame may include the
    // digest of this very frame.
    if (m_Digests.size() < kMaxDigests) m_Digests.emplace_back(frame, ReplayState::Read(*m_Runtime).Digest());
    while (m_Cursor < m_Replay.events.size() && m_Replay.events[m_Cursor].frame <= frame) {
        const ReplayEvent& event = m_Replay.events[m_Cursor];
        // By now Admit and Feed should have consumed this frame's work and input. One still here,
        // or any event of an earlier frame, means the replay took another course.
        if (event.frame < frame || IsInput(event.kind) || event.kind == ReplayEvent::Kind::Work) {
            Diverge("the event recorded for frame " + std::to_string(event.frame) +
                    " found no place in the replay (it was at frame " + std::to_string(frame) + ")");
            return false;
        }
        ++m_Cursor;
        switch (event.kind) {
            case ReplayEvent::Kind::Frames:
                // Digest i belongs to frame number + i: with FIRST 61, the third digest (i = 2) is
                // that of frame 63. Going upward makes the first mismatch found the earliest one.
                for (std::size_t i = 0; i < event.digests.size(); ++i) {
                    const std::uint64_t at = static_cast<std::uint64_t>(event.number) + i;
                    for (const auto& [replayed, digest] : m_Digests)
                        if (replayed == at && digest != event.digests[i]) {
                            // The cursor already stands behind this event, so CheckpointDetail
                            // adds the two states if a Hash event of the same frame follows
                            // directly.
                            Diverge("the first diverging frame is " + std::to_string(at) +
                                    " (every frame before it matched)" + CheckpointDetail());
                            return false;
                        }
                }
                m_Digests.clear();
                break;
            case ReplayEvent::Kind::Hash: {
                // Starts a new stretch of digests. A Frames event must therefore come before the
                // Hash event of its frame, or it would find nothing left to compare.
                m_Digests.clear();
                ++m_Checked;
                if (ReplayState::Read(*m_Runtime).Hash() != event.hash) {
                    --m_Cursor;  // the detail reads this event
                    Diverge("the state first differs at the checkpoint of frame " + std::to_string(frame) +
                            " (it last matched at frame " + std::to_string(m_LastMatch) + ")" +
                            CheckpointDetail());
                    return false;
                }
                m_LastMatch = frame;
                break;
            }
            case ReplayEvent::Kind::Click:
                if (const UiCommandResult pressed = Press(event); !pressed) {
                    Diverge("after frame " + std::to_string(frame) + " the recorded press of " + event.text +
                            " is refused: " + pressed.reason);
                    return false;
                }
                break;
            // Ends the replay at once, so events recorded after this one are not looked at.
            case ReplayEvent::Kind::End:
                m_Outcome = Outcome::Matched;
                m_Summary = std::to_string(frame) + " frames replayed, the state matched at all " +
                            std::to_string(m_Checked) + " checkpoints (final hash " +
                            Hex(ReplayState::Read(*m_Runtime).Hash()) + ")";
                return false;
            // Reached only if the replay gets through the frame in which the recorded session
            // died. That still counts as a match, as the state agreed at the checkpoints up to
            // there.
            case ReplayEvent::Kind::Crash:
                m_Outcome = Outcome::Matched;
                m_Summary = "the recorded session died of signal " + std::to_string(event.number) +
                            " in frame " + std::to_string(frame) +
                            "; replayed to there, the state matched at all " + std::to_string(m_Checked) +
                            " checkpoints";
                return false;
            default:
                break;
        }
    }
    // Neither End nor Crash was found, as when the recording session was cut off. A recording
    // without any events ends here after its first frame, with 0 checkpoints.
    if (m_Cursor >= m_Replay.events.size()) {
        m_Outcome = Outcome::Matched;
        m_Summary = "the recording is cut short after frame " + std::to_string(frame) +
                    "; replayed to there, the state matched at all " + std::to_string(m_Checked) +
                    " checkpoints";
        return false;
    }
    return true;
}

// The number picks among the objects ObjectsAt finds, in its order. With two objects sharing the
// path, 1 presses the second and 2 is refused.
UiCommandResult ReplayPlayer::Press(const ReplayEvent& click) {
    const std::vector<engine::GameObject*> sharing = ReplayState::ObjectsAt(*m_Runtime, click.text);
    if (click.number < 0 || static_cast<std::size_t>(click.number) >= sharing.size())
        return UiCommandResult::Fail("there are " + std::to_string(sharing.size()) + " objects at that path");
    return m_Input->Click(*sharing[static_cast<std::size_t>(click.number)]);
}

// Looks at the event under the cursor, so the caller has to place the cursor on the Hash event
// first; that is why AfterFrame steps back before calling it.
std::string ReplayPlayer::CheckpointDetail() const {
    if (m_Cursor >= m_Replay.events.size()) return {};
    const ReplayEvent& next = m_Replay.events[m_Cursor];
    if (next.kind != ReplayEvent::Kind::Hash || next.frame != Frame()) return {};
    const ReplayState state = ReplayState::Read(*m_Runtime);
    char replayed[256];
    state.Describe(replayed, sizeof replayed);
    return "\n  frame " + std::to_string(next.frame) + " recorded " + Hex(next.hash) + " " + next.text +
           "\n  frame " + std::to_string(next.frame) + " replayed " + Hex(state.Hash()) + " " + replayed;
}

void ReplayPlayer::Diverge(std::string why) {
    m_Outcome = Outcome::Diverged;
    m_Summary = "the replay diverges: " + std::move(why);
}

namespace {

// The recorded profile, laid out in a folder of its own.
bool LayOutProfile(const ReplayHeader& header, const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    // Files already there would become part of the starting state and could make the replay
    // diverge, so only a missing or empty folder is accepted.
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_empty(dir, ec)) {
        error = dir.string() + " is not empty: a replay starts from the recorded profile only";
        return false;
    }
    std::filesystem::create_directories(dir, ec);
    for (const auto& [name, content] : header.files) {
        std::ofstream out(dir / name, std::ios::binary);
        out << content;
        if (!out) {
            error = "cannot write " + (dir / name).string();
            return false;
        }
    }
    return true;
}

// An outcome still Running means the session ended first, for example on an exit request. That
// returns 1 like a divergence, since the rest was not checked.
int Finish(const ReplayPlayer& player, const std::filesystem::path& file) {
    const bool matched = player.GetOutcome() == ReplayPlayer::Outcome::Matched;
    std::cout << "Replay of " << file.string() << ": "
              << (player.GetOutcome() == ReplayPlayer::Outcome::Running
                      ? "the run ended after frame " + std::to_string(player.LastFrame()) +
                            " before the recording did"
                      : player.Summary())
              << std::endl;
    return matched ? 0 : 1;
}

}  // namespace

int RunReplay(const ReplayRunOptions& options) {
    Replay replay;
    std::string error;
    if (!ReadReplay(options.file, replay, error)) {
        std::cerr << "Cannot replay: " << error << std::endl;
        return 2;
    }
    const std::string_view build = engine::AppVersion::BuildText();
    // Compared as exact text, and before any folder is created or session started.
    if (replay.header.version != build) {
        std::cerr << "Cannot replay " << options.file.string() << ": it was recorded by Bladespin "
                  << replay.header.version << " and this is Bladespin " << build
                  << "; a recording plays back only on the build that made it" << std::endl;
        return 2;
    }
    // Declared at function level so that the temporary folder object outlives the session using
    // it; inside the else branch it would be gone before the boot.
    std::optional<engine::TempFolder> scratch;
    std::filesystem::path dataDir;
    if (options.dataDir) {
        dataDir = *options.dataDir;
    } else {
        scratch.emplace("bladespin-replay");
        dataDir = scratch->GetPath();
    }
    if (!LayOutProfile(replay.header, dataDir, error)) {
        std::cerr << "Cannot replay: " << error << std::endl;
        return 2;
    }
    // Seed, output size and service options come from the recording rather than from this run's
    // options, since they change what the game does. Only the assets folder is taken from the
    // options.
    SessionConfig config;
    config.seed = replay.header.seed;
    config.assetsDir = options.assetsDir;
    config.dataDir = dataDir;
    config.headlessOutput = replay.header.output;
    config.services.options.remoteSettingsUrl = replay.header.remoteSettings;
    config.services.options.interstitialsOff = replay.header.noInterstitials;
    ReplayPlayer player(replay);

    if (!options.headless) {
        WindowedRun run;
        run.session = config;
        // Ignores the time offered by the window loop: the recorded length must be used, however
        // fast the frames are drawn.
        run.frameStep = [&player](float) { return player.NextStep(); };
        run.ignorePlayerInput = true;
        run.afterBoot = [&player](engine::Runtime& runtime) { player.Attach(runtime); };
        run.afterFrame = [&player](engine::Runtime&) { return player.AfterFrame(); };
        run.beforeShutdown = [&player](engine::Runtime&) { player.Detach(); };
        RunReport report;
        const int code = RunWindowed(run, report, options.screenshot);
        const int outcome = Finish(player, options.file);
        // Finish has printed the outcome either way, but a failure code of the windowed run takes
        // precedence over it.
        return code != 0 ? code : outcome;
    }
    config.headless = true;
    GameSession session(config);
    session.Boot();
    player.Attach(session.GetRuntime());
    while (!session.GetRuntime().ExitRequested()) {
        // NextStep has to be called before the frame and AfterFrame after it, as both work out
        // their events from the current frame count.
        session.Frame(player.NextStep());
        if (!player.AfterFrame()) break;
    }
    // The screenshot needs the session still running and shows where the replay stopped. Detach
    // comes before Shutdown because it removes its hooks through the runtime.
    if (options.screenshot) session.SaveScreenshot(*options.screenshot);
    player.Detach();
    session.Shutdown();
    return Finish(player, options.file);
}

}  // namespace app
