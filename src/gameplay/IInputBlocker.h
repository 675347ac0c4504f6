#pragma once

// A full-screen blocker of taps on the screens, shown while the weapon swap runs. Reach it with
// Locator::Get<IInputBlocker>(); unbound, nothing is blocked (the game state still refuses taps).
class IInputBlocker {
public:
    virtual void BlockInput(bool block) = 0;

protected:
    ~IInputBlocker() = default;
};
