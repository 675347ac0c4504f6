#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Fires its click callbacks when a pointer goes down and up on it with no drag in between, while it is
// interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        Selectable::DeclareFields(f);
    }

    Button() = default;

    UiEvent<>& OnClick() { return m_OnClick; }
    void OnPointerClick(const PointerEventData& event) override;

private:
    UiEvent<> m_OnClick;
};

}  // namespace engine
