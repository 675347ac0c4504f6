#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/platform/Haptics.h"
#include "engine/resources/FieldCodec.h"

// The haptic effects the game plays by name: nine authored clips (1-9) and the nine standard presets
// of the haptics library (10-18).
enum class VIBRATION_TYPE : std::int32_t {
    CARILLON = 1,
    DICE = 2,
    DRUMSLOOP = 3,
    GAME_OVER = 4,
    HEART_BEAT = 5,
    LASER = 6,
    POWER_OFF = 7,
    RELOAD = 8,
    TELEPORT = 9,
    SELECTION = 10,
    SUCCESS = 11,
    WARNING = 12,
    FAILURE = 13,
    RIGID = 14,
    SOFT = 15,
    LIGHT = 16,
    MEDIUM = 17,
    HEAVY = 18,
};

template <>
struct engine::EnumNames<VIBRATION_TYPE> {
    static constexpr std::pair<std::string_view, VIBRATION_TYPE> values[] = {
        {"CARILLON", VIBRATION_TYPE::CARILLON},
        {"DICE", VIBRATION_TYPE::DICE},
        {"DRUMSLOOP", VIBRATION_TYPE::DRUMSLOOP},
        {"GAME_OVER", VIBRATION_TYPE::GAME_OVER},
        {"HEART_BEAT", VIBRATION_TYPE::HEART_BEAT},
        {"LASER", VIBRATION_TYPE::LASER},
        {"POWER_OFF", VIBRATION_TYPE::POWER_OFF},
        {"RELOAD", VIBRATION_TYPE::RELOAD},
        {"TELEPORT", VIBRATION_TYPE::TELEPORT},
        {"SELECTION", VIBRATION_TYPE::SELECTION},
        {"SUCCESS", VIBRATION_TYPE::SUCCESS},
        {"WARNING", VIBRATION_TYPE::WARNING},
        {"FAILURE", VIBRATION_TYPE::FAILURE},
        {"RIGID", VIBRATION_TYPE::RIGID},
        {"SOFT", VIBRATION_TYPE::SOFT},
        {"LIGHT", VIBRATION_TYPE::LIGHT},
        {"MEDIUM", VIBRATION_TYPE::MEDIUM},
        {"HEAVY", VIBRATION_TYPE::HEAVY}};
};

// One pulse of an authored haptic clip, as prefabs write it.
struct VibrationPulse {
    float intensity = 0.0f;
    float duration = 0.0f;
    float pause = 0.0f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("intensity", &VibrationPulse::intensity)
            .Add("duration", &VibrationPulse::duration)
            .Add("pause", &VibrationPulse::pause);
    }
};

// An authored haptic clip for a clip-based VIBRATION_TYPE.
struct VibrationData {
    VIBRATION_TYPE _type = VIBRATION_TYPE::CARILLON;
    std::vector<VibrationPulse> Clip;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("_type", &VibrationData::_type).Add("Clip", &VibrationData::Clip);
    }
};

// Plays haptic effects through the platform's haptics, while the profile's VibrateState is 1.
class VibrationManager : public MonoSingleton<VibrationManager> {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("ListDatas", &VibrationManager::ListDatas);
    }

    // Nothing unless VibrateState is 1. Presets (10-18) play the library's pattern; any other value
    // plays the first ListDatas entry of that type, else the first entry, else nothing.
    void PlayVibrationByType(VIBRATION_TYPE type);
    // The live manager's PlayVibrationByType; nothing without a manager.
    static void Play(VIBRATION_TYPE type);

    // The pattern of a preset type (10-18); empty for the clip-based ones.
    static std::span<const engine::HapticPulse> PresetPattern(VIBRATION_TYPE type);
    // The clips a VibrationManager starts with when none are authored: one per clip-based type.
    static std::vector<VibrationData> DefaultClips();

    std::vector<VibrationData> ListDatas;

protected:
    // The singleton wake-up; an empty ListDatas gets the default clips.
    void Awake() override;

private:
    void PlayClip(const VibrationData& data);
    // Reused buffer for a clip's pulses.
    std::vector<engine::HapticPulse> m_Pattern;
};
