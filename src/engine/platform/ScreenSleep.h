#pragma once

namespace engine {

// Keeps the display from dimming or sleeping while the game runs (on) or lets the system decide (off).
// Does nothing without a video subsystem (headless runs).
void KeepScreenAwake(bool awake);

}  // namespace engine
