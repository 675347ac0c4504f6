#pragma once

#include "core/IState.h"

class GameManager;

// Forwards the state callbacks to GameManager's OnStartEnter, OnStartExecute and OnStartExit. One shared
// instance lives for the whole process.
class GM_StartState final : public IState<GameManager> {
public:
    static GM_StartState* Instance();

    void Enter(GameManager& owner) override;
    void Execute(GameManager& owner) override;
    void Exit(GameManager& owner) override;
};
