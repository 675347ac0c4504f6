#pragma once

#include "data/DataController.h"
#include "core/GameEnums.h"
#include "data/LevelTableConfig.h"

// The levels of the solar-system challenge, LevelId 1 to Count in list order.
class SolarSystemModeConfig : public LevelTableConfig {
public:
    static constexpr GAME_MODE kGameMode = GAME_MODE::SOLAR_SYSTEM_MODE;

    SolarSystemModeConfig()
        : LevelTableConfig("SolarSystemModeConfig", DataController::SolarSystemModeConfigModeConfigPath) {}
};
