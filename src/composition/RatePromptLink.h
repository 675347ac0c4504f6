#pragma once

#include "data/ProfileNotices.h"

// The profile's rating question, answered by the game-design rules of the services layer.
class RatePromptLink final : public IRatePrompt {
public:
    void CheckRateApp(const PlayerData& playerData) override;
};
