/*
 * Translates SDL events into pointer and key input queued on an InputSystem. Feed sorts events by
 * type, brings mouse and finger positions into the same pixel space and queues them under a
 * pointer id; key presses go on to FeedKey. No state is kept between calls, and the result tells
 * the caller whether the event was taken.
 */
#include "engine/ui/SdlInput.h"

#include "engine/render/Window.h"
#include "engine/ui/InputSystem.h"

namespace engine {

namespace {

bool FeedKey(InputSystem& input, const SDL_KeyboardEvent& key) {
    // Returns before anything is queued, so holding Enter acts once.
    if (key.repeat) return true;
    switch (key.keysym.sym) {
        case SDLK_SPACE:
            input.QueueKey(UiKey::Space);
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            input.QueueKey(UiKey::Enter);
            return true;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            input.QueueKey(UiKey::Escape);
            return true;
        case SDLK_F11:
            input.QueueKey(UiKey::F11);
            return true;
        case SDLK_F12:
            input.QueueKey(UiKey::F12);
            return true;
        default:
            return false;
    }
}

}  // namespace

// The cast to unsigned comes before the remainder, so a negative finger id can't give a negative
// result. Ids run from 1 to 1000000: finger 0 becomes 1, finger 2500007 becomes 500008.
int SdlInput::FingerPointer(SDL_FingerID finger) {
    // Positive and clear of the mouse's 0 and the scripted pointers' negative ids.
    return 1 + static_cast<int>(static_cast<unsigned long long>(finger) % 1000000ull);
}

bool SdlInput::Feed(InputSystem& input, const SDL_Event& event, const Window& window) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            // SDL reports the mouse in window points, which differ from pixels on high-density
            // displays.
            const Vec2 p = window.PointToPixels(
                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            if (event.type == SDL_MOUSEBUTTONDOWN)
                input.QueuePointerDown(kMousePointer, p);
            else
                input.QueuePointerUp(kMousePointer, p);
            return true;
        }
        case SDL_MOUSEMOTION: {
            // The state holds the buttons down during the motion, so plain hovering queues nothing
            // and only moves with the left button held get through.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK))
                return false;
            input.QueuePointerMove(kMousePointer, window.PointToPixels({static_cast<float>(event.motion.x),
                                                                        static_cast<float>(event.motion.y)}));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const Vec2 size = window.PixelSize();
            // A touch at (0.5, 0.25) in a 1080 x 2400 window lands at (540, 600).
            const Vec2 p{event.tfinger.x * size.x, event.tfinger.y * size.y};
            const int id = FingerPointer(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN)
                input.QueuePointerDown(id, p);
            else if (event.type == SDL_FINGERUP)
                input.QueuePointerUp(id, p);
            else
                input.QueuePointerMove(id, p);
            return true;
        }
        // Only presses are handled; a key release falls through to the default and returns false.
        case SDL_KEYDOWN:
            return FeedKey(input, event.key);
        default:
            return false;
    }
}

}  // namespace engine
