#pragma once

#include <string_view>

// Where the game sends a player to rate it (the rating prompt after level 8). A placeholder until the
// game has its store listing: replace it with the listing's address. Only http and https addresses are
// opened; anything else is refused by the platform's URL opener.
inline constexpr std::string_view kStorePageUrl = "https://example.com/bladespin";
