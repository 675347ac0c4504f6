/*
 * Opens or locks the bonus challenge by comparing the profile's unlock count with the number of
 * 30-level steps reached.
 */
#include "ui/challenge/UIChallange_BonusMode.h"

#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

// A count of 0 names level 30 and a count of 2 names level 90.
std::string UIChallange_BonusMode::UnlockCaption(const std::int32_t unlockCount) {
    return "Unlock at level " + std::to_string(unlockCount * kLevelsPerUnlock + kLevelsPerUnlock);
}

bool UIChallange_BonusMode::IsLocked(const std::int32_t unlockCount, const std::int32_t currentLevel) {
    // Integer division: with a count of 1, level 59 gives 1 and is locked, while level 60 gives 2
    // and is open.
    return unlockCount == currentLevel / kLevelsPerUnlock;
}

void UIChallange_BonusMode::UpdateUI() {
    const PlayerData* profile = Locator::Get<PlayerData>();
    if (!profile) return;
    const std::int32_t unlocks = profile->LevelBonusModeUnlock();
    if (UnlockText) UnlockText->SetText(UnlockCaption(unlocks));
    const bool locked = IsLocked(unlocks, profile->CurrentLevel());
    if (LockZone) LockZone->SetActive(locked);
    if (PlayZone) PlayZone->SetActive(!locked);
}

void UIChallange_BonusMode::OnModeChosen(PlayerData& profile) {
    // Each choice uses up one opening, and unused ones add up: at level 95 a count of 1 allows two
    // plays before 3 equals 3 and locks.
    profile.SetLevelBonusModeUnlock(profile.LevelBonusModeUnlock() + 1);
}
