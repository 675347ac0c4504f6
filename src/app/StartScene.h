#pragma once

namespace engine {
class Runtime;
}

namespace app {

// Builds the scene the game starts in.
void BuildStartScene(engine::Runtime& runtime);

}  // namespace app
