#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/ui/SafeArea.h"

namespace app {

struct AppOptions {
    bool headless = false;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> script;
    std::optional<std::string> report;  // a file path, or "-" for standard output
    std::optional<std::filesystem::path> screenshot;
    std::string logLevel = "info";
    bool autoplay = false;
    bool demo = false;
    std::optional<int> levels;
    std::string skill = "expert";            // the bot's player model
    std::optional<std::string> levelLog;     // where the bot writes its per-level figures
    std::optional<std::filesystem::path> assetsDir;
    // The remote settings document's address (replaces the build's setting).
    std::optional<std::string> remoteSettings;
    // The player wants no interstitial ads (rewarded ads stay available).
    bool noInterstitials = false;
    // The store page the rating prompt opens (replaces the build's setting).
    std::optional<std::string> storePage;
    // The screen's unsafe top and bottom bands in output pixels (replaces the default for the aspect).
    std::optional<engine::SafeInsets> safeArea;
    // Record the session to this file / play this recording back.
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> replay;
    // Reload changed tables while the game runs (windowed).
    bool watch = false;
};

// Parses the command line. Returns nothing and sets exitCode when the program should stop at once
// (--help, --version, or a usage error, already printed).
std::optional<AppOptions> ParseCommandLine(int argc, char** argv, int& exitCode);

}  // namespace app
