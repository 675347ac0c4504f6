/*
 * Turns argv into an AppOptions with CLI11. The options are declared first, some bound straight to
 * fields and others to local strings or a list; one parse call then fills them, and the locals are
 * copied over where they hold something. CLI11 signals help, version and usage errors by throwing,
 * which becomes an empty result plus an exit code. Order matters in the declarations, because
 * --record and --replay refer to --script by name.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <vector>

#include "engine/platform/AppVersion.h"

namespace app {

std::optional<AppOptions> ParseCommandLine(int argc, char** argv, int& exitCode) {
    AppOptions options;
    CLI::App cli{"Bladespin: a one-finger knife-throwing game.", "bladespin"};
    cli.set_version_flag("--version", std::string(engine::AppVersion::BuildText()));

    // These locals stand in for optional fields. An empty string counts as not given, so an empty
    // --data-dir leaves its field unset.
    std::string dataDir, script, screenshot, assetsDir, remoteSettings, storePage;
    std::vector<float> safeArea;
    cli.add_flag("--headless", options.headless,
                 "No window and no audio; frames of exactly 1/60 s, as fast as possible");
    // Zero is refused here, while --seconds accepts it.
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", options.seconds, "Stop after this many seconds of game time")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of every random draw")->capture_default_str();
    cli.add_option("--data-dir", dataDir, "Folder of the saves and preferences (default: XDG data home)");
    cli.add_option("--script", script, "Run a scenario file (implies --headless)")->check(CLI::ExistingFile);
    cli.add_flag("--demo", options.demo, "Show the engine demo instead of the game");
    cli.add_flag("--autoplay", options.autoplay, "A bot plays, answering popups as a player would");
    cli.add_option("--levels", options.levels, "With --autoplay: stop after this many levels")
        ->check(CLI::PositiveNumber);
    cli.add_option("--skill", options.skill, "With --autoplay: the player the bot plays as")
        ->check(CLI::IsMember({"novice", "median", "expert"}))
        ->capture_default_str();
    cli.add_option("--level-log", options.levelLog,
                   "With --autoplay: write what each level took the bot to FILE (JSON)");
    cli.add_option("--report", options.report,
                   "Write a JSON summary at exit to FILE, or - for standard output");
    cli.add_option("--screenshot", screenshot, "Save a PNG of the last frame to FILE");
    cli.add_option("--log-level", options.logLevel, "trace, debug, info, warn, error, critical or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}))
        ->capture_default_str();
    cli.add_option("--assets-dir", assetsDir,
                   "Folder of the game's assets (default: assets or ../share/bladespin from the binary)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--remote-settings", remoteSettings,
                   "Address (http, https or file://) of the remote settings document");
    cli.add_option("--store-page", storePage, "Address of the store page the rating prompt opens");
    cli.add_flag("--no-interstitials", options.noInterstitials,
                 "Never show interstitial ads (ads you choose to watch for a reward stay available)");

    // The delimiter splits one argument into two values: 40,20 becomes a top inset of 40 and a
    // bottom inset of 20. A single value is a usage error.
    cli.add_option("--safe-area", safeArea,
                   "TOP,BOTTOM: pixels of the screen's top and bottom edges a notch or home bar covers "
                   "(default: none, or a notch's worth on screens taller than 2:1)")
        ->delimiter(',')
        ->expected(2)
        ->check(CLI::NonNegativeNumber);
    std::string record, replay;
    // CLI11 looks the excluded option up at this call, so --script has to be declared already.
    // Giving both is then a usage error.
    cli.add_option("--record", record, "Record the session (profile, seed, every input) to FILE")
        ->excludes("--script");
    cli.add_option("--replay", replay, "Play a recording back (windowed, or with --headless) and check it")
        ->check(CLI::ExistingFile)
        ->excludes("--script");
    cli.add_flag("--watch", options.watch,
                 "Reload the monster, level, challenge and tutorial tables and the sprites when their files "
                 "change, rebuilding the level in play");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help, version or error text and returns the process code: 0 for help and
        // version, nonzero for a usage error.
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!script.empty()) {
        options.script = script;
        // Set after the parse, so a script runs headless whether or not the flag was given.
        options.headless = true;
    }
    if (!screenshot.empty()) options.screenshot = screenshot;
    if (!assetsDir.empty()) options.assetsDir = assetsDir;
    if (!remoteSettings.empty()) options.remoteSettings = remoteSettings;
    if (!storePage.empty()) options.storePage = storePage;
    // The list stays empty when the option is absent; the size test keeps both reads in range.
    if (safeArea.size() == 2) options.safeArea = engine::SafeInsets{safeArea[0], safeArea[1]};
    if (!record.empty()) options.record = record;
    if (!replay.empty()) options.replay = replay;
    exitCode = 0;
    return options;
}

}  // namespace app
