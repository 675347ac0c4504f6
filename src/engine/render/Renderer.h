#pragma once

namespace engine {

class Runtime;

// Draws the scene: world sprites through the camera, then the canvases. Created by the app's driver
// (a window, or an offscreen software target when headless) and handed to the runtime.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(Runtime& runtime) = 0;
};

}  // namespace engine
