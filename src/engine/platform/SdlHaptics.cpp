/*
 * Plays patterns as controller rumble. OnPlay records the pattern, loads the sequencer and calls
 * Update with 0, so the first pulse is due in the same call; later frames let Update release the
 * rest through StartPulse. The controller handle is null whenever none is open, and pulses are
 * then dropped while the sequencer keeps its timing. The subsystem must be up before controllers
 * are opened or events are heeded.
 */
#include "engine/platform/SdlHaptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

namespace engine {
namespace {

constexpr double kMaxMotorSpeed = 0xFFFF;

// Expects 0..1, as PlayPattern ensures; 0.5 gives 32767.5, rounded to 32768.
Uint16 MotorSpeed(const float intensity) {
    return static_cast<Uint16>(std::lround(static_cast<double>(intensity) * kMaxMotorSpeed));
}

}  // namespace

SdlHaptics::SdlHaptics() : m_History(kHistoryCapacity) {}

void SdlHaptics::StartSubsystem() {
    // Set before the attempt, so a failure is not retried every frame.
    m_SubsystemTried = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        spdlog::warn("No game controllers ({}); haptics are recorded only", SDL_GetError());
        return;
    }
    m_SubsystemStarted = true;
    OpenFirstController();
}

SdlHaptics::~SdlHaptics() {
    // After SDL_Quit the controller is already closed and freed by SDL.
    if (!m_SubsystemStarted || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    Stop();
    CloseController();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::OnPlay(const std::span<const HapticPulse> pattern) {
    m_History.Add(m_Clock, pattern);
    m_Sequencer.Start(pattern);
    Update(0.0);
}

void SdlHaptics::Stop() {
    m_Sequencer.Stop();
    if (m_Controller != nullptr) SDL_GameControllerRumble(m_Controller, 0, 0, 0);
}

void SdlHaptics::Update(const double realDeltaSeconds) {
    if (!m_SubsystemTried) StartSubsystem();
    if (realDeltaSeconds > 0.0) m_Clock += realDeltaSeconds;
    // If a long frame makes several pulses due, each rumble replaces the one before.
    m_Sequencer.Advance(realDeltaSeconds, [this](const HapticPulse& pulse) { StartPulse(pulse); });
}

void SdlHaptics::StartPulse(const HapticPulse& pulse) const {
    if (m_Controller == nullptr || pulse.duration <= 0.0f) return;
    // 0.25 s becomes 250 ms, and 0.0004 s, which would round to 0, becomes 1. SDL ends the rumble
    // itself after that time.
    const Uint32 milliseconds = static_cast<Uint32>(std::max(1L, std::lround(pulse.duration * 1000.0f)));
    const Uint16 speed = MotorSpeed(pulse.intensity);
    if (SDL_GameControllerRumble(m_Controller, speed, speed, milliseconds) != 0) {
        spdlog::debug("Controller rumble failed: {}", SDL_GetError());
    }
}

void SdlHaptics::HandleEvent(const SDL_Event& event) {
    if (!m_SubsystemStarted) return;
    // For an added device `which` is a device index, for a removed one an instance id, hence the
    // two different uses.
    if (event.type == SDL_CONTROLLERDEVICEADDED && m_Controller == nullptr) {
        OpenController(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && event.cdevice.which == m_ControllerId) {
        spdlog::info("Game controller removed");
        CloseController();
        OpenFirstController();
    }
}

void SdlHaptics::OpenFirstController() {
    const int count = SDL_NumJoysticks();
    // A controller that fails to open leaves the handle null, so the next index is tried.
    for (int index = 0; index < count && m_Controller == nullptr; ++index) {
        if (SDL_IsGameController(index)) OpenController(index);
    }
}

void SdlHaptics::OpenController(const int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        spdlog::warn("Cannot open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    // Both callers make sure no controller is open, so no live handle is overwritten.
    m_Controller = controller;
    m_ControllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    spdlog::info("Haptics on game controller \"{}\"{}",
                 SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "?",
                 SDL_GameControllerHasRumble(controller) ? "" : " (it cannot rumble)");
}

void SdlHaptics::CloseController() {
    if (m_Controller == nullptr) return;
    SDL_GameControllerClose(m_Controller);
    m_Controller = nullptr;
    m_ControllerId = -1;
}

}  // namespace engine
