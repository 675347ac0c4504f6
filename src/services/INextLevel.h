#pragma once

// The level controller's move to the next level, as the services reach it (GameEvents'
// OnNextLevelDelay). Bound by the composition; unbound, the call is skipped.
class INextLevel {
public:
    virtual void OnNextLevel() = 0;

protected:
    ~INextLevel() = default;
};
