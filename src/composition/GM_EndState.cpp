/*
 * Keeps nothing between calls: whatever a hook needs to remember must live in the GameManager
 * passed in.
 */
#include "composition/GM_EndState.h"

#include "composition/GameManager.h"

GM_EndState* GM_EndState::Instance() {
    static GM_EndState instance;
    return &instance;
}

void GM_EndState::Enter(GameManager& owner) {
    owner.OnEndEnter();
}

void GM_EndState::Execute(GameManager& owner) {
    owner.OnEndExecute();
}

void GM_EndState::Exit(GameManager& owner) {
    owner.OnEndExit();
}
