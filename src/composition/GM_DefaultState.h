#pragma once

#include "core/IState.h"

class GameManager;

// Forwards the state callbacks to GameManager's OnDefaultEnter, OnDefaultExecute and OnDefaultExit. One
// shared instance lives for the whole process.
class GM_DefaultState final : public IState<GameManager> {
public:
    static GM_DefaultState* Instance();

    void Enter(GameManager& owner) override;
    void Execute(GameManager& owner) override;
    void Exit(GameManager& owner) override;
};
