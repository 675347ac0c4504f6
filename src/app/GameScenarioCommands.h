#pragma once

namespace app {

class ScenarioRunner;

// The game's scenario commands and conditions: "demo" (boot the engine demo), "pref" through the
// profile once booted, "hack on|off", and the conditions "state", "mode" and "event NAME". Gameplay and
// screens add theirs (knives, monster.*, tap) here too.
void RegisterGameScenarioCommands(ScenarioRunner& runner);

}  // namespace app
