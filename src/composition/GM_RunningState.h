#pragma once

#include "core/IState.h"

class GameManager;

// Forwards the state callbacks to GameManager's OnRunningEnter, OnRunningExecute and OnRunningExit. One
// shared instance lives for the whole process.
class GM_RunningState final : public IState<GameManager> {
public:
    static GM_RunningState* Instance();

    void Enter(GameManager& owner) override;
    void Execute(GameManager& owner) override;
    void Exit(GameManager& owner) override;
};
