#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// An on/off switch: a click flips it and raises the change callbacks. Its look follows the state: the
// knob slides between its off and on anchored positions (eased, on real time), the background graphic
// takes the on or off colour, and the on and off objects show for their state. The look snaps into
// place whenever the toggle is switched on, so a panel opens showing the right state.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        Selectable::DeclareFields(f);
        f.Add("isOn", &Toggle::m_IsOn)
            .Add("knob", &Toggle::m_Knob)
            .Add("knobOffPosition", &Toggle::m_KnobOff)
            .Add("knobOnPosition", &Toggle::m_KnobOn)
            .Add("background", &Toggle::m_Background)
            .Add("backgroundOffColor", &Toggle::m_BackgroundOff)
            .Add("backgroundOnColor", &Toggle::m_BackgroundOn)
            .Add("onObject", &Toggle::m_OnObject)
            .Add("offObject", &Toggle::m_OffObject)
            .Add("slideDuration", &Toggle::m_SlideDuration);
    }

    Toggle() = default;

    bool IsOn() const { return m_IsOn; }
    // Raises the change callbacks when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UiEvent<bool>& OnValueChanged() { return m_OnValueChanged; }

    RectTransform* Knob() const { return m_Knob.Get(); }
    void SetKnob(RectTransform* knob) { m_Knob = knob; }
    void SetKnobPositions(Vec2 off, Vec2 on);
    Graphic* Background() const { return m_Background.Get(); }
    void SetBackground(Graphic* background) { m_Background = background; }
    void SetBackgroundColors(const Color& off, const Color& on);
    void SetStateObjects(GameObject* onObject, GameObject* offObject);
    float SlideDuration() const { return m_SlideDuration; }
    void SetSlideDuration(float seconds) { m_SlideDuration = seconds; }
    // 0 = fully off, 1 = fully on: where the knob is on its way.
    float LookProgress() const { return m_Progress; }

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ApplyLook();
    void ShowStateObjects();

    bool m_IsOn = false;
    ObjectRef<RectTransform> m_Knob;
    Vec2 m_KnobOff{};
    Vec2 m_KnobOn{};
    ObjectRef<Graphic> m_Background;
    Color m_BackgroundOff{0.6f, 0.6f, 0.6f, 1.0f};
    Color m_BackgroundOn{0.3f, 0.8f, 0.4f, 1.0f};
    ObjectRef<GameObject> m_OnObject;
    ObjectRef<GameObject> m_OffObject;
    float m_SlideDuration = 0.2f;

    float m_Progress = 0.0f;
    UiEvent<bool> m_OnValueChanged;
};

}  // namespace engine
