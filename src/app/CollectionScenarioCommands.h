#pragma once

namespace app {

class ScenarioRunner;

// Probes of the collection screens: a pager's page, a rect's anchored x, a sound's plays, a knife's
// level and pieces.
void RegisterCollectionScenarioCommands(ScenarioRunner& runner);

}  // namespace app
