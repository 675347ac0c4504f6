#pragma once

#include "data/DataController.h"
#include "core/GameEnums.h"
#include "data/LevelTableConfig.h"

// The levels of the ghost challenge, LevelId 1 to Count in list order.
class GhostModeConfig : public LevelTableConfig {
public:
    static constexpr GAME_MODE kGameMode = GAME_MODE::GHOST_MODE;

    GhostModeConfig() : LevelTableConfig("GhostModeConfig", DataController::GhostModeConfigPath) {}
};
