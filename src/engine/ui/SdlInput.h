#pragma once

#include <SDL2/SDL.h>

namespace engine {

class InputSystem;
class Window;

// Feeds SDL events of the game's window to the UI input: the left mouse button and every finger as
// pointers (mouse events SDL makes up from touches are skipped, so a touch counts once), and the keys
// the UI acts on (Space, Enter, Escape and the phone's back key, F11, F12; key repeats are ignored).
class SdlInput {
public:
    static constexpr int kMousePointer = 0;

    // True when the event was input for the UI.
    static bool Feed(InputSystem& input, const SDL_Event& event, const Window& window);
    // The pointer id of a finger.
    static int FingerPointer(SDL_FingerID finger);
};

}  // namespace engine
