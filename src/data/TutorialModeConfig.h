#pragma once

#include "core/GameEnums.h"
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

private:
    // Normal mode through the game flow, then the banner's "Tutorial complete!"; a part that is not
    // running is skipped with a warning.
    void EndBlock() const;
};
