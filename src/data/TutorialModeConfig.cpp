/*
 * Moves the profile on after a tutorial level and decides whether the block goes on. The next
 * level in the list continues the block when its id is a direct neighbour; otherwise EndBlock
 * returns the game to normal mode and shows the closing text.
 */
#include "data/TutorialModeConfig.h"

#include <cstdlib>

#include <spdlog/spdlog.h>

#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "data/DataController.h"
#include "data/PlayerData.h"
#include "data/ProfileNotices.h"

TutorialModeConfig::TutorialModeConfig()
    : LevelTableConfig("TutorialModeConfig", DataController::TutorialModeConfigPath) {}

bool TutorialModeConfig::IsNextLevelTutorial(PlayerData& playerData) const {
    const int current = playerData.LevelTutorialMode();
    const int count = static_cast<int>(ListLevelData.size());
    // Stays -1 when the profile's level is not in the table; in a filled table the step to index +
    // 1 then lands on the first level.
    int index = -1;
    for (int i = 0; i < count && index < 0; ++i)
        if (ListLevelData[static_cast<std::size_t>(i)].LevelId == current) index = i;

    if (index == count - 1) {  // the last tutorial level (also an empty table)
        playerData.SetLevelTutorialMode(0);
        EndBlock();
        return true;
    }
    const int next = ListLevelData[static_cast<std::size_t>(index + 1)].LevelId;
    // A gap in the ids separates blocks: 4 to 5 differs by 1 and play goes on, 5 to 11 differs by
    // 6 and the block is over.
    if (std::abs(current - next) == 1) {
        playerData.SetLevelTutorialMode(next);
        return false;
    }
    EndBlock();
    playerData.SetLevelTutorialMode(next);
    return true;
}

void TutorialModeConfig::EndBlock() const {
    if (IGameFlow* flow = Locator::Get<IGameFlow>())
        flow->SetGAME_MODE(GAME_MODE::NORMAL_MODE);
    else
        spdlog::warn("TutorialModeConfig: no game flow is running, the game mode stays as it is");
    if (ITutorialBanner* banner = Locator::Get<ITutorialBanner>())
        banner->ShowTextTutorial(kTutorialCompleteText);
    else
        spdlog::warn("TutorialModeConfig: no tutorial banner is shown, the text is not shown");
}
