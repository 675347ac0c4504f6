#pragma once

#include "core/IState.h"

class GameManager;

// Forwards the state callbacks to GameManager's OnEndEnter, OnEndExecute and OnEndExit. One shared
// instance lives for the whole process.
class GM_EndState final : public IState<GameManager> {
public:
    static GM_EndState* Instance();

    void Enter(GameManager& owner) override;
    void Execute(GameManager& owner) override;
    void Exit(GameManager& owner) override;
};
