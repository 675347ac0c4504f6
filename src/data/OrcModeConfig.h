#pragma once

#include "data/DataController.h"
#include "core/GameEnums.h"
#include "data/LevelTableConfig.h"

// The levels of the orc challenge, LevelId 1 to Count in list order.
class OrcModeConfig : public LevelTableConfig {
public:
    static constexpr GAME_MODE kGameMode = GAME_MODE::ORC_MODE;

    OrcModeConfig() : LevelTableConfig("OrcModeConfig", DataController::OrcModeConfigModeConfigPath) {}
};
