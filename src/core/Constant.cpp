/*
 * Copies the starting constants back over the mutable statics, which otherwise keep their values
 * for the whole process.
 */
#include "core/Constant.h"

void Constant::Reset() {
    strength = kStrength;
    randomness = kRandomness;
    vibrato = kVibrato;
    gapTimeInter = kGapTimeInter;
    RemoteConfig_InterShowAfterLevel = kInterShowAfterLevel;
    enableAskGDPRPopup = kEnableAskGDPRPopup;
}
