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
Runtime* g_Current = nullptr;
}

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
    g_Current = this;
}

Runtime::~Runtime() {
    if (m_Abandoned)
        m_Scene->ReleaseWithoutHooks();
    else
        m_Scene->Clear();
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
    {
        PhaseScope input(m_Phases, FramePhase::Input);
        m_Platform.haptics->Update(m_Time.UnscaledDeltaTime());
        m_MainThread.Drain();
        m_Input->DispatchPending();
    }
    {
        PhaseScope starts(m_Phases, FramePhase::Update);
        m_Scene->RunStarts();
    }
    {
        PhaseScope physics(m_Phases, FramePhase::Physics);
        for (int steps = m_Time.TakeFixedSteps(); steps > 0; --steps) {
            m_Physics->Step(Time::kFixedDeltaTime);
            m_Physics->DispatchContacts();
        }
    }
    {
        PhaseScope updates(m_Phases, FramePhase::Update);
        m_Scene->RunUpdates();
        m_Routines.Tick();
    }
    {
        PhaseScope tweens(m_Phases, FramePhase::Tweens);
        m_Tweens->Update(m_Time.DeltaTime(), m_Time.UnscaledDeltaTime());
    }
    if (m_RenderEveryFrame && m_Renderer) {
        RenderNow();
        m_Phases.Merge(m_Renderer->LastPhases());
    }
    PhaseScope destroyed(m_Phases, FramePhase::Update);
    m_Scene->FlushDestroyed();
}

void Runtime::Abandon() {
    m_Abandoned = true;
}

void Runtime::RequestExit(const int exitCode) {
    if (!m_ExitCode) m_ExitCode = exitCode;
}

void Runtime::Quit() {
    if (m_Quit) return;
    m_Quit = true;
    m_Scene->NotifyApplicationQuit();
}

}  // namespace engine
