// A scenario file, read into its lines and words as the scenario runner reads it.

#include <fstream>
#include <vector>

#include "FuzzRuntime.h"
#include "app/ScenarioScript.h"
#include "engine/platform/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    static const engine::TempFolder folder("bladespin-fuzz-scenario");
    const std::filesystem::path file = folder.GetPath() / "input.scn";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << fuzz::Text(data, size);
    std::vector<app::ScenarioLine> lines;
    app::ScenarioParseError error;
    if (app::ReadScenario(file, lines, error)) {
        for (const app::ScenarioLine& line : lines) fuzz::Require(line.number >= 1 && !line.words.empty());
    }
    return 0;
}
