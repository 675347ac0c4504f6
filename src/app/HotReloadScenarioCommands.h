#pragma once

namespace app {

class ScenarioRunner;

// The designer's live reload in scenarios: "watch" starts it in the running game; "asset-write FILE
// TEXT" writes a file of the session's assets folder (FILE relative to it, e.g. tables/MonsterConfig.json)
// and "asset-replace FILE FROM TO" replaces the first FROM in it with TO (an error when FROM is absent).
// Scenarios that write assets run on a copy of the assets folder (--assets-dir).
void RegisterHotReloadScenarioCommands(ScenarioRunner& runner);

}  // namespace app
