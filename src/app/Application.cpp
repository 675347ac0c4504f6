#include "app/Application.h"

#include "engine/runtime/Runtime.h"

namespace app {

int RunApplication(int /*argc*/, char** /*argv*/) {
    engine::Runtime runtime({});
    for (int i = 0; i < 600; ++i) runtime.Frame(1.0f / 60.0f);
    runtime.Quit();
    return 0;
}

}  // namespace app
