#pragma once

#include <string>
#include <string_view>

namespace engine {

// The three formats a game shows. Their names are the ones mediation SDKs report in revenue events.
enum class AdFormat { Interstitial, Rewarded, Banner };

constexpr std::string_view AdFormatLabel(const AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::Banner: return "BANNER";
    }
    return "UNKNOWN";
}

// What the network says about an ad it loaded or showed.
struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    // The network that served it (a mediation SDK names the bidder; the house network names itself).
    std::string networkName;
    // The creative shown, for logs and tests.
    std::string creative;
    // US dollars for this impression; 0 for house promotions.
    double revenue = 0.0;
};

// Why a load or a show failed.
struct AdError {
    enum class Code { NoFill, LoadFailed, NotReady, AlreadyShowing, DisplayFailed, NotInitialized };
    Code code = Code::LoadFailed;
    std::string message;
};

struct AdReward {
    std::string label = "reward";
    int amount = 1;
};

// Where a banner sits on the screen.
enum class BannerPosition { BottomCenter, TopCenter };

}  // namespace engine
