#pragma once

#include <string_view>

// The game's store listing, opened by the rating prompt's rate button (a setting of the build; the
// command line's --store-page replaces it). Only http and https addresses are opened; anything else is
// refused by the platform's URL opener.
inline constexpr std::string_view kStorePageUrl =
    "https://play.google.com/store/apps/details?id=com.bladespin.game";
