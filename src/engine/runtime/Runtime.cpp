/*
 * Constructs the engine's subsystems around one Runtime and drives them through each frame in a
 * fixed order. Input and main-thread work come first, then starts, physics, updates, routines,
 * tweens and rendering, and destroyed objects are flushed last. PhaseLaps charges the time between
 * those steps to the frame's phase times.
 */
#include "engine/runtime/Runtime.h"

#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/resources/EngineComponents.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/InputSystem.h"

namespace engine {

namespace {

// Each runtime saves the value it found here and puts it back when destroyed, so nested runtimes
// must end in reverse order of construction.
Runtime* g_Current = nullptr;

// Times a frame's consecutive phases with one clock reading between each two.
class PhaseLaps {
public:
    explicit PhaseLaps(FramePhaseTimes& times) : m_Times(times), m_Last(MonotonicNanos()) {}
    // The time since the last lap goes to `phase`.
    void Lap(const FramePhase phase) {
        // One reading both ends this lap and begins the next, so no time is lost between phases.
        const std::int64_t now = MonotonicNanos();
        m_Times.Add(phase, now - m_Last);
        m_Last = now;
    }
    // The next lap starts now: the time since the last one is someone else's.
    void Restart() { m_Last = MonotonicNanos(); }

private:
    FramePhaseTimes& m_Times;
    std::int64_t m_Last;
};

}  // namespace

Runtime::Runtime(RuntimeOptions options, PlatformServices platform)
    : m_Options(std::move(options)),
      m_Previous(g_Current),
      m_Platform(std::move(platform)),
      m_Random(m_Options.seed),
      m_Routines(m_Time),
      m_Tweens(std::make_unique<TweenManager>(*this)),
      m_Physics(std::make_unique<PhysicsWorld>(*this)),
      m_Input(std::make_unique<InputSystem>(*this)),
      m_Audio(std::make_unique<AudioSystem>(*this)),
      m_Resources(std::make_unique<Resources>(*this, m_Options.assetsDir)),
      m_Scene(std::make_unique<Scene>(*this)) {
    RegisterEngineComponents(m_Components);
    // Set after the members are built, so during their construction Current() still gives the
    // previous runtime.
    g_Current = this;
}

Runtime::~Runtime() {
    if (m_Abandoned)
        m_Scene->ReleaseWithoutHooks();
    else
        m_Scene->Clear();
    // Reset here rather than with the other members, so the subsystems and Current() are still
    // available while the scene goes.
    m_Scene.reset();
    if (g_Current == this) g_Current = m_Previous;
}

Runtime* Runtime::Current() {
    return g_Current;
}

void Runtime::SetRenderer(std::unique_ptr<Renderer> renderer) {
    m_Renderer = std::move(renderer);
    if (m_Renderer) m_Renderer->Layers().SetDefaults(m_Options.app.sortingLayers);
}

void Runtime::RenderNow() {
    if (m_Renderer) m_Renderer->Render(*this);
}

void Runtime::Frame(float unscaledDelta) {
    m_Phases.Clear();
    m_Time.BeginFrame(unscaledDelta);
    PhaseLaps laps(m_Phases);
    m_Platform.haptics->Update(m_Time.UnscaledDeltaTime());
    m_MainThread.Drain();
    m_Input->DispatchPending();
    laps.Lap(FramePhase::Input);
    m_Scene->RunStarts();
    laps.Lap(FramePhase::Update);
    // The step count is taken once per frame. With 3 steps, contacts are dispatched three times,
    // each before the next step; with 0 neither call runs.
    for (int steps = m_Time.TakeFixedSteps(); steps > 0; --steps) {
        m_Physics->Step(Time::kFixedDeltaTime);
        m_Physics->DispatchContacts();
    }
    laps.Lap(FramePhase::Physics);
    m_Scene->RunUpdates();
    // A routine started by an update in frame 10 has resumeFrame 11, so this Tick passes over it.
    m_Routines.Tick();
    laps.Lap(FramePhase::Update);
    m_Tweens->Update(m_Time.DeltaTime(), m_Time.UnscaledDeltaTime());
    laps.Lap(FramePhase::Tweens);
    if (m_RenderEveryFrame && m_Renderer) {
        RenderNow();
        m_Phases.Merge(m_Renderer->LastPhases());
        laps.Restart();  // the renderer timed its own phases
    }
    m_Scene->FlushDestroyed();
    laps.Lap(FramePhase::Update);
}

void Runtime::Abandon() {
    m_Abandoned = true;
}

void Runtime::RequestExit(const int exitCode) {
    // The first request wins: 2 followed by 0 leaves 2.
    if (!m_ExitCode) m_ExitCode = exitCode;
}

void Runtime::Quit() {
    if (m_Quit) return;
    // Set before the notification, so a Quit() made from inside it returns at once.
    m_Quit = true;
    m_Scene->NotifyApplicationQuit();
}

}  // namespace engine
