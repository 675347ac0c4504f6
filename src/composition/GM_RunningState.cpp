/*
 * Instance() builds the object on its first call and returns the same address afterwards, so this
 * state can be recognised by pointer.
 */
#include "composition/GM_RunningState.h"

#include "composition/GameManager.h"

GM_RunningState* GM_RunningState::Instance() {
    static GM_RunningState instance;
    return &instance;
}

void GM_RunningState::Enter(GameManager& owner) {
    owner.OnRunningEnter();
}

void GM_RunningState::Execute(GameManager& owner) {
    owner.OnRunningExecute();
}

void GM_RunningState::Exit(GameManager& owner) {
    owner.OnRunningExit();
}
