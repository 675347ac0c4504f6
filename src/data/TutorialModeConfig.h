#pragma once

#include <functional>

#include "data/GameEnums.h"
#include "data/LevelTableConfig.h"

class PlayerData;

// The tutorial levels: ascending LevelIds in blocks of consecutive numbers (1-5, 11-12, ...). A block
// is played when the normal level number reaches its first id.
class TutorialModeConfig : public LevelTableConfig {
public:
    static constexpr GAME_MODE kGameMode = GAME_MODE::TUTORIAL_MODE;
    // The HUD's "Tutorial complete!" text.
    static constexpr int kTutorialCompleteText = 2;

    TutorialModeConfig();

    // After a won tutorial level: true when its block is over (the game is switched back to normal
    // mode, the HUD shows tutorial text 2, and the profile's LevelTutorialMode names the first level of
    // the next block, or 0 after the last); false when the next level of the block follows at once.
    bool IsNextLevelTutorial(PlayerData& playerData) const;

    // Hooks the game-flow owner and the HUD fill at their wake-up: setting GAME_MODE through
    // GameManager, and the HUD's ShowTextTutorial(int). Unset, the step is skipped with a warning.
    void SetGameModeHook(std::function<void(GAME_MODE)> hook) { m_SetGameMode = std::move(hook); }
    void SetShowTextTutorialHook(std::function<void(int)> hook) { m_ShowTextTutorial = std::move(hook); }

private:
    void EndBlock() const;

    std::function<void(GAME_MODE)> m_SetGameMode;
    std::function<void(int)> m_ShowTextTutorial;
};
