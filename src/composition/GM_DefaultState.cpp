/*
 * Holds no data of its own, so the one object can serve whichever GameManager is passed in with
 * each call.
 */
#include "composition/GM_DefaultState.h"

#include "composition/GameManager.h"

GM_DefaultState* GM_DefaultState::Instance() {
    static GM_DefaultState instance;
    return &instance;
}

void GM_DefaultState::Enter(GameManager& owner) {
    owner.OnDefaultEnter();
}

void GM_DefaultState::Execute(GameManager& owner) {
    owner.OnDefaultExecute();
}

void GM_DefaultState::Exit(GameManager& owner) {
    owner.OnDefaultExit();
}
