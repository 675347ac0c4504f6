#pragma once

#include "services/INextLevel.h"

// The services' way to the level controller's next level (the event hub's delayed next level).
class NextLevelLink final : public INextLevel {
public:
    void OnNextLevel() override;
};
