/*
 * Registers three scenario commands that act on the running session after boot: one starts live
 * reload, and two change files under the assets folder. Both editing commands resolve their file
 * through AssetFile and end in Write, so a failed write comes back as a scenario error. The
 * replacing command first reads the whole file into memory, edits the text there and writes it
 * back.
 */
#include "app/HotReloadScenarioCommands.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/HotReload.h"
#include "app/ScenarioRunner.h"
#include "engine/resources/Resources.h"

namespace app {

namespace {

using Outcome = ScenarioRunner::Outcome;
using When = ScenarioRunner::When;

std::filesystem::path AssetFile(ScenarioRunner& runner, const std::string& name) {
    return runner.Session()->GetRuntime().GetResources().AssetsDir() / name;
}

Outcome Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // An open that failed leaves the stream in a failed state, so this one test covers it too.
    return out ? Outcome::Ok() : Outcome::Error("cannot write " + file.string());
}

}  // namespace

void RegisterHotReloadScenarioCommands(ScenarioRunner& runner) {
    runner.AddCommand("watch", {0, 0, When::AfterBoot, [](ScenarioRunner& r, auto) {
                                    HotReload::Start(r.Session()->GetRuntime());
                                    return Outcome::Ok();
                                }});
    runner.AddCommand("asset-write", {2, 2, When::AfterBoot, [](ScenarioRunner& r, auto args) {
                                          return Write(AssetFile(r, args[0]), args[1]);
                                      }});
    runner.AddCommand("asset-replace",
                      {3, 3, When::AfterBoot, [](ScenarioRunner& r, auto args) {
                           const std::filesystem::path file = AssetFile(r, args[0]);
                           std::ifstream in(file, std::ios::binary);
                           std::stringstream content;
                           content << in.rdbuf();
                           std::string text = content.str();
                           const std::size_t at = text.find(args[1]);
                           // The stream test matters for an empty FROM: find matches it at 0 even
                           // in the empty text an unopened file gives, and Write could then create
                           // the file.
                           if (!in || at == std::string::npos)
                               return Outcome::Error(args[1] + " is not in " + file.string());
                           text.replace(at, args[1].size(), args[2]);
                           return Write(file, text);
                       }});
}

}  // namespace app
