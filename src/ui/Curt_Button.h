#pragma once

#include "engine/ui/PressButton.h"

// A control that fires `downEvent` the moment the finger goes down on it, not on release (the play
// area's throw). Nothing happens while no listener is set.
class Curt_Button final : public engine::PressButton {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        engine::PressButton::DeclareFields(f);
    }

    engine::UiEvent<>& downEvent() { return OnPress(); }
};
