#pragma once

namespace engine {
class Runtime;
}

namespace app {

// A few spinning, tweened shapes: the engine's own showcase until the game's scene exists.
void BuildDemoScene(engine::Runtime& runtime);

}  // namespace app
