#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Fires the moment a pointer goes down on it (not on release), while it is interactable.
class PressButton : public Selectable {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        Selectable::DeclareFields(f);
    }

    PressButton() = default;

    UiEvent<>& OnPress() { return m_OnPress; }
    void OnPointerDown(const PointerEventData& event) override;

private:
    UiEvent<> m_OnPress;
};

}  // namespace engine
