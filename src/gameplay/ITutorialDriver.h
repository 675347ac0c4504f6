#pragma once

// The tutorial, as the level controller asks it before each level build. Reach it with
// Locator::Get<ITutorialDriver>(); while no tutorial driver runs, no tutorial takes a build over.
class ITutorialDriver {
public:
    // True when the tutorial took this build over (it builds the level itself).
    virtual bool IsTutorialMode() = 0;

protected:
    ~ITutorialDriver() = default;
};
