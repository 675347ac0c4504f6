#pragma once

#include <cstdint>
#include <string>

#include "ui/challenge/UIChallange_Item.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The bonus challenge: open once for every 30 normal levels reached. Playing it adds 1 to the profile's
// LevelBonusModeUnlock, which locks it until the next multiple of 30.
class UIChallange_BonusMode : public UIChallange_Item {
public:
    static constexpr std::int32_t kLevelsPerUnlock = 30;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        UIChallange_Item::DeclareFields(f);
        f.Add("LockZone", &UIChallange_BonusMode::LockZone)
            .Add("PlayZone", &UIChallange_BonusMode::PlayZone)
            .Add("UnlockText", &UIChallange_BonusMode::UnlockText);
    }

    // "Unlock at level " + (u x 30 + 30); locked while u equals CurrentLevel / 30.
    void UpdateUI() override;
    GAME_MODE Mode() const override { return GAME_MODE::BONUS_MODE; }
    std::string_view AnalyticsEvent() const override { return "bonus_mode_click"; }

    static std::string UnlockCaption(std::int32_t unlockCount);
    static bool IsLocked(std::int32_t unlockCount, std::int32_t currentLevel);

    engine::GameObject* LockZone = nullptr;
    engine::GameObject* PlayZone = nullptr;
    engine::Text* UnlockText = nullptr;

protected:
    void OnModeChosen(PlayerData& profile) override;
};
