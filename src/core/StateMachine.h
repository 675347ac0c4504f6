#pragma once

#include "core/IState.h"

// A minimal state machine: the state in force, the one left last, and the owner passed to every callback.
template <class T>
class StateMachine {
public:
    explicit StateMachine(T& owner) : m_Owner(owner) {}

    void Init(IState<T>* state) {
        curState = state;
        if (state) state->Enter(m_Owner);
    }

    // Entering the very state in force does nothing at all.
    void ChangeState(IState<T>* newState) {
        if (newState == curState) return;
        if (curState) curState->Exit(m_Owner);
        prevState = curState;
        curState = newState;
        if (curState) curState->Enter(m_Owner);
    }

    void ExecuteStateUpdate() {
        if (curState) curState->Execute(m_Owner);
    }

    void SwitchToPrevState() {
        if (curState) curState->Exit(m_Owner);
        curState = prevState;
        if (curState) curState->Enter(m_Owner);
    }

    IState<T>* CurrentState() const { return curState; }
    IState<T>* PreviousState() const { return prevState; }

private:
    IState<T>* curState = nullptr;
    IState<T>* prevState = nullptr;
    T& m_Owner;
};
