#pragma once

#include <algorithm>
#include <string_view>

// The ad settings of the build: the mediation SDK key, the user id every player is given, and the three
// ad unit ids (each a 16-digit lower-case hexadecimal id issued by the mediation service). A store build
// replaces them with its own account's values; the house network of the desktop accepts any.
namespace ad_settings {

inline constexpr std::string_view kSdkKey =
    "bL4d3sP1n_h0us3_m3d14t10n_k3y_d3v_0000000000000000000000000000000000000000000000000000";
inline constexpr std::string_view kUserId = "USER_ID";
inline constexpr std::string_view kBannerAdUnitId = "3b1f0c9d2a7e4f60";
inline constexpr std::string_view kInterstitialUnitId = "8c2d5e7f90a1b3c4";
inline constexpr std::string_view kRewardAdUnitId = "f1e2d3c4b5a69788";
// "ad_platform" of the revenue reports when the network does not name itself.
inline constexpr std::string_view kMediationPlatform = "Mediation";

constexpr bool IsSdkKey(const std::string_view key) {
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](const char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
           });
}

constexpr bool IsAdUnitId(const std::string_view id) {
    return id.size() == 16 && std::all_of(id.begin(), id.end(), [](const char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

static_assert(IsSdkKey(kSdkKey), "the SDK key is 86 letters, digits or underscores");
static_assert(IsAdUnitId(kBannerAdUnitId) && IsAdUnitId(kInterstitialUnitId) && IsAdUnitId(kRewardAdUnitId),
              "ad unit ids are 16 lower-case hexadecimal digits");

}  // namespace ad_settings
