/*
 * Turns a vibration type into a pulse pattern and hands it to the platform's haptics. The static
 * Play goes through the live manager to PlayVibrationByType, which stops unless the player's
 * vibration switch is on. Preset types use the constant patterns below; other types are looked up
 * in ListDatas, which Awake fills with DefaultClips when it is empty.
 */
#include "services/VibrationManager.h"

#include <array>

#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::HapticPulse;

// The library presets: short and told apart by feel (a tick, a rising pair, a firm pair, a falling
// triple, four single impacts from crisp to heavy).
constexpr HapticPulse kSelection[] = {{0.25f, 0.012f, 0.0f}};
// Each pulse is intensity, duration, then the pause after it. Here 0.03 on, 0.06 off and 0.045 on
// make 0.135 in total; the last pause is zero because nothing follows.
constexpr HapticPulse kSuccess[] = {{0.45f, 0.03f, 0.06f}, {0.8f, 0.045f, 0.0f}};
constexpr HapticPulse kWarning[] = {{0.7f, 0.05f, 0.09f}, {0.7f, 0.05f, 0.0f}};
constexpr HapticPulse kFailure[] = {{0.8f, 0.04f, 0.05f}, {0.6f, 0.04f, 0.05f}, {0.4f, 0.06f, 0.0f}};
constexpr HapticPulse kRigid[] = {{1.0f, 0.015f, 0.0f}};
constexpr HapticPulse kSoft[] = {{0.35f, 0.06f, 0.0f}};
constexpr HapticPulse kLight[] = {{0.3f, 0.02f, 0.0f}};
constexpr HapticPulse kMedium[] = {{0.6f, 0.035f, 0.0f}};
constexpr HapticPulse kHeavy[] = {{1.0f, 0.06f, 0.0f}};

// Relies on the presets standing together in the enum from SELECTION to HEAVY. A type inserted
// between them would count as a preset and get the empty pattern from PresetPattern unless it is
// given a case there.
bool IsPreset(const VIBRATION_TYPE type) {
    return type >= VIBRATION_TYPE::SELECTION && type <= VIBRATION_TYPE::HEAVY;
}

// Copies the pulses into a vector, since the initializer list's own storage ends with the call
// expression.
VibrationData Clip(const VIBRATION_TYPE type, std::initializer_list<VibrationPulse> pulses) {
    return VibrationData{type, std::vector<VibrationPulse>(pulses)};
}

}  // namespace

// The spans point at constants that live as long as the program, so the result can be kept. A type
// that is no preset gives an empty span.
std::span<const HapticPulse> VibrationManager::PresetPattern(const VIBRATION_TYPE type) {
    switch (type) {
        case VIBRATION_TYPE::SELECTION:
            return kSelection;
        case VIBRATION_TYPE::SUCCESS:
            return kSuccess;
        case VIBRATION_TYPE::WARNING:
            return kWarning;
        case VIBRATION_TYPE::FAILURE:
            return kFailure;
        case VIBRATION_TYPE::RIGID:
            return kRigid;
        case VIBRATION_TYPE::SOFT:
            return kSoft;
        case VIBRATION_TYPE::LIGHT:
            return kLight;
        case VIBRATION_TYPE::MEDIUM:
            return kMedium;
        case VIBRATION_TYPE::HEAVY:
            return kHeavy;
        default:
            return {};
    }
}

// The order matters at the front: PlayVibrationByType falls back to the first entry, here
// CARILLON, for a type it does not find.
std::vector<VibrationData> VibrationManager::DefaultClips() {
    using T = VIBRATION_TYPE;
    return {
        Clip(T::CARILLON,
             {{0.5f, 0.05f, 0.08f}, {0.7f, 0.05f, 0.08f}, {0.9f, 0.05f, 0.2f}, {0.6f, 0.1f, 0.0f}}),
        Clip(T::DICE,
             {{0.6f, 0.02f, 0.03f}, {0.5f, 0.02f, 0.04f}, {0.7f, 0.02f, 0.03f}, {0.9f, 0.04f, 0.0f}}),
        Clip(T::DRUMSLOOP,
             {{1.0f, 0.04f, 0.16f}, {0.5f, 0.03f, 0.08f}, {0.5f, 0.03f, 0.08f}, {1.0f, 0.04f, 0.0f}}),
        Clip(T::GAME_OVER, {{0.9f, 0.15f, 0.05f}, {0.6f, 0.2f, 0.05f}, {0.3f, 0.3f, 0.0f}}),
        Clip(T::HEART_BEAT,
             {{0.8f, 0.06f, 0.1f}, {0.5f, 0.08f, 0.4f}, {0.8f, 0.06f, 0.1f}, {0.5f, 0.08f, 0.0f}}),
        Clip(T::LASER, {{0.7f, 0.015f, 0.015f},
                        {0.7f, 0.015f, 0.015f},
                        {0.7f, 0.015f, 0.015f},
                        {0.7f, 0.015f, 0.015f},
                        {0.7f, 0.015f, 0.015f},
                        {0.7f, 0.015f, 0.0f}}),
        Clip(T::POWER_OFF,
             {{1.0f, 0.05f, 0.02f}, {0.7f, 0.08f, 0.02f}, {0.4f, 0.12f, 0.02f}, {0.2f, 0.2f, 0.0f}}),
        Clip(T::RELOAD, {{0.5f, 0.03f, 0.12f}, {0.9f, 0.06f, 0.0f}}),
        Clip(T::TELEPORT, {{0.2f, 0.03f, 0.02f},
                           {0.4f, 0.03f, 0.02f},
                           {0.6f, 0.03f, 0.02f},
                           {0.8f, 0.03f, 0.02f},
                           {1.0f, 0.05f, 0.0f}}),
    };
}

void VibrationManager::Awake() {
    MonoSingleton<VibrationManager>::Awake();
    if (!IsRegisteredInstance()) return;
    // An authored list is kept as it is and not topped up, so the types it lacks play its first
    // entry.
    if (ListDatas.empty()) ListDatas = DefaultClips();
    // Room is reserved once, so PlayClip refills the buffer without allocating for clips of up to
    // kMaxPulses pulses.
    m_Pattern.reserve(engine::IHaptics::kMaxPulses);
}

void VibrationManager::PlayVibrationByType(const VIBRATION_TYPE type) {
    const PlayerData* profile = Locator::Get<PlayerData>();
    // Without a bound profile nothing vibrates, just as with the switch off.
    if (!profile || profile->VibrateState() != PlayerData::kSwitchOn) return;
    if (IsPreset(type)) {
        GetRuntime().Platform().haptics->PlayPattern(PresetPattern(type));
        return;
    }
    // Guards the front() call below, which is undefined on an empty vector.
    if (ListDatas.empty()) return;
    for (const VibrationData& data : ListDatas) {
        // The first match wins, so a second entry of the same type is never played.
        if (data._type == type) return PlayClip(data);
    }
    PlayClip(ListDatas.front());
}

void VibrationManager::PlayClip(const VibrationData& data) {
    // An entry without pulses plays nothing, and the fallback entry is not tried in its place.
    if (data.Clip.empty()) return;
    m_Pattern.clear();
    for (const VibrationPulse& pulse : data.Clip)
        m_Pattern.push_back({pulse.intensity, pulse.duration, pulse.pause});
    GetRuntime().Platform().haptics->PlayPattern(m_Pattern);
}

void VibrationManager::Play(const VIBRATION_TYPE type) {
    // Without a live manager the request is silently dropped, so callers need no check.
    if (VibrationManager* vibration = Live()) vibration->PlayVibrationByType(type);
}
