#pragma once

// The loading screen as the remote settings see it: released once the settings are in or the first
// fetch failed. Implemented by the screens, bound by the composition; unbound, the release is skipped.
class ISplashScreen {
public:
    virtual void StartLoad() = 0;

protected:
    ~ISplashScreen() = default;
};
