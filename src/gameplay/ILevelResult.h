#pragma once

#include "core/GameEnums.h"

// Where the level controller sends the end of a level (the result panel, pfb_Result). Reach it with
// Locator::Get<ILevelResult>().
class ILevelResult {
public:
    virtual void ProcessEndgame(END_STATE state) = 0;

protected:
    ~ILevelResult() = default;
};
