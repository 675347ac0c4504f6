#pragma once

#include <cstdint>

// Tunable numbers of the game. Three of them are overwritten by the remote settings once they arrive;
// readers see the new values from then on. Reset() puts back the values the game starts with: every
// boot calls it, since a restarted game may run in the same process as the one before.
class Constant {
public:
    static constexpr float kStrength = 0.1f;
    static constexpr float kRandomness = 90.0f;
    static constexpr std::int32_t kVibrato = 1;
    static constexpr std::int64_t kGapTimeInter = 30;
    static constexpr std::int64_t kInterShowAfterLevel = 1;
    static constexpr bool kEnableAskGDPRPopup = false;

    // Strength, randomness (degrees) and vibrato of the monster's hit shake.
    static inline float strength = kStrength;
    static inline float randomness = kRandomness;
    static inline std::int32_t vibrato = kVibrato;
    // Seconds of real time during which no further interstitial ad is shown (remote "gapTimeInter").
    static inline std::int64_t gapTimeInter = kGapTimeInter;
    // Interstitials are offered from this level on (remote "InterShowAfterLevel").
    static inline std::int64_t RemoteConfig_InterShowAfterLevel = kInterShowAfterLevel;
    // Whether the loading screen asks for consent on the first start (remote "enableAskGDPRPopup").
    static inline bool enableAskGDPRPopup = kEnableAskGDPRPopup;

    static void Reset();
};
