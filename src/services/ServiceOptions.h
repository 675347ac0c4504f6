#pragma once

#include <string>

#include "services/StoreSettings.h"

// The services' settings of this run, from the application's settings and command line. The
// composition binds them in the Locator; with none bound every service takes the defaults below.
struct ServiceOptions {
    // The player turned interstitial ads off (desktop); rewarded ads stay, they are the player's choice.
    bool interstitialsOff = false;
    // The remote settings document (http, https or file://); empty = not configured.
    std::string remoteSettingsUrl;
    // The loading screen covers the start-up (scenarios and tests start without it unless asked).
    bool showSplash = true;
    // The store page the rating prompt's rate button opens.
    std::string storePageUrl{kStorePageUrl};
};
