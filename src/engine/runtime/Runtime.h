#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/diagnostics/FramePhases.h"
#include "engine/platform/PlatformServices.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/AppSettings.h"
#include "engine/time/Time.h"

namespace engine {

class Scene;
class TweenManager;
class PhysicsWorld;
class Renderer;
class InputSystem;
class AudioSystem;
class Resources;

struct RuntimeOptions {
    std::uint64_t seed = 1;
    // No window and no audio device; frames are driven by the caller.
    bool headless = true;
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;
    // The application's names: folder, window title, sorting layers.
    AppSettings app;
};

// One running engine: the scene with every subsystem the frame loop drives. The app creates one per
// boot; tests create their own. Everything here is main-thread only, except MainThread().Post.
class Runtime {
public:
    // Tests get the platform's test doubles (preferences in memory, a temporary data folder).
    explicit Runtime(RuntimeOptions options, PlatformServices platform = PlatformServices::CreateForTests());
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that is running, for the few static entry points (singleton lookup) that have no
    // object to start from. Set by the most recently created runtime that still exists.
    static Runtime* Current();

    const RuntimeOptions& Options() const { return m_Options; }
    Scene& GetScene() { return *m_Scene; }
    Time& GetTime() { return m_Time; }
    Random& GetRandom() { return m_Random; }
    RoutineScheduler& Routines() { return m_Routines; }
    TweenManager& Tweens() { return *m_Tweens; }
    MainThreadQueue& MainThread() { return m_MainThread; }
    PhysicsWorld& Physics() { return *m_Physics; }
    InputSystem& Input() { return *m_Input; }
    AudioSystem& Audio() { return *m_Audio; }
    Resources& GetResources() { return *m_Resources; }
    ComponentRegistry& Components() { return m_Components; }
    PlatformServices& Platform() { return m_Platform; }

    Renderer* GetRenderer() { return m_Renderer.get(); }
    // The renderer takes the application's sorting layers unless its assets author their own.
    void SetRenderer(std::unique_ptr<Renderer> renderer);
    // Off: frames skip drawing (headless runs draw only for a screenshot, through RenderNow).
    void SetRenderEveryFrame(bool render) { m_RenderEveryFrame = render; }
    // Draws the current state once (when a renderer is attached).
    void RenderNow();

    // One frame, in this order: main-thread work, input, first-frame calls, fixed steps (each followed
    // by its contact callbacks), frame updates, routines, tweens and delayed calls, render, then the
    // destruction deferred to the end of the frame.
    void Frame(float unscaledDelta);
    // Where the last frame's time went (drawing phases stay zero in frames that did not draw).
    const FramePhaseTimes& LastFramePhases() const { return m_Phases; }
    // Application exit: every component hears OnApplicationQuit, then the scene is torn down.
    void Quit();
    // Drops everything without a single hook, as if the process had died (the scenario's "kill").
    void Abandon();
    // Asks the application's driver to end the run after this frame, with `exitCode` (the first request
    // wins). The game asks when it cannot go on (its authored content is unplayable).
    void RequestExit(int exitCode);
    bool ExitRequested() const { return m_ExitCode.has_value(); }
    int ExitCode() const { return m_ExitCode.value_or(0); }

private:
    RuntimeOptions m_Options;
    Runtime* m_Previous = nullptr;
    PlatformServices m_Platform;
    Time m_Time;
    Random m_Random;
    MainThreadQueue m_MainThread;
    ComponentRegistry m_Components;
    RoutineScheduler m_Routines;
    std::unique_ptr<TweenManager> m_Tweens;
    std::unique_ptr<PhysicsWorld> m_Physics;
    std::unique_ptr<InputSystem> m_Input;
    std::unique_ptr<AudioSystem> m_Audio;
    std::unique_ptr<Resources> m_Resources;
    std::unique_ptr<Renderer> m_Renderer;
    // Last, so objects are torn down while every subsystem still exists.
    std::unique_ptr<Scene> m_Scene;
    FramePhaseTimes m_Phases;
    bool m_Quit = false;
    bool m_RenderEveryFrame = true;
    bool m_Abandoned = false;
    std::optional<int> m_ExitCode;
};

}  // namespace engine
