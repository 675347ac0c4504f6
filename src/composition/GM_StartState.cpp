/*
 * GameManager enters this state on request, or by itself when its stuck timer still finds INREVIEW
 * in force.
 */
#include "composition/GM_StartState.h"

#include "composition/GameManager.h"

GM_StartState* GM_StartState::Instance() {
    static GM_StartState instance;
    return &instance;
}

void GM_StartState::Enter(GameManager& owner) {
    owner.OnStartEnter();
}

void GM_StartState::Execute(GameManager& owner) {
    owner.OnStartExecute();
}

void GM_StartState::Exit(GameManager& owner) {
    owner.OnStartExit();
}
