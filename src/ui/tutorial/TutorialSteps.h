#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Button;
}
class UIBehavior;
class pfb_TutorialPanel;

// What the two click-throughs share: finding the real buttons by name in their panels, and the
// forwarding of the overlay's rectangle (its handlers replaced by the next step, then the highlight).
namespace tutorial_steps {

// The overlay panel, or none.
pfb_TutorialPanel* Panel();
// The first button named `name` under `panel` (shown or not); none without either.
engine::Button* FindButton(const UIBehavior* panel, std::string_view name);
// The panel made from that prefab name, or none.
UIBehavior* Screen(std::string_view resource);
// Presses the button as the player would.
void Press(engine::Button* button);
// Replaces the rectangle's handlers by `next` and highlights `target` (scale 1, dimmed, no offset).
// Without a target (its screen is not in the game) the click-through ends at once.
bool Highlight(engine::Button* target, std::function<void()> next);
// Hides the overlay and drops the rectangle's handlers.
void Finish();

}  // namespace tutorial_steps
