#include "app/StartScene.h"

#include "app/DemoScene.h"

namespace app {

// Until the game's own start scene lands, the engine demo shows what the engine can do.
void BuildStartScene(engine::Runtime& runtime) {
    BuildDemoScene(runtime);
}

}  // namespace app
