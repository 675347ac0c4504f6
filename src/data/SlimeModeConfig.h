#pragma once

#include "data/DataController.h"
#include "core/GameEnums.h"
#include "data/LevelTableConfig.h"

// The levels of the slime challenge, LevelId 1 to Count in list order.
class SlimeModeConfig : public LevelTableConfig {
public:
    static constexpr GAME_MODE kGameMode = GAME_MODE::SLIME_MODE;

    SlimeModeConfig() : LevelTableConfig("SlimeModeConfig", DataController::SlimeModeConfigModeConfigPath) {}
};
