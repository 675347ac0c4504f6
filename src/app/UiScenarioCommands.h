#pragma once

namespace app {

class ScenarioRunner;

// The screens' scenario conditions: "text PATH" (the text of the UI text at that object path),
// "sprite PATH" (the sprite name of the UI image there) and "interactable PATH" (whether the control
// there can be pressed: true or false). Each reads "missing" when the object or its part does not exist.
void RegisterUiScenarioCommands(ScenarioRunner& runner);

}  // namespace app
