#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/resources/AssetRefs.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

// The look of one settings switch, kept beside the engine Toggle that holds its on/off state: the
// handle slides to the mirror of its resting place when on and back when off, the background takes the
// on or off colour, and the label reads "ON" or "OFF". Follows the toggle's changes by itself.
class SwitchToggle : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kColorSeconds = 0.6f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("toggle", &SwitchToggle::toggle)
            .Add("handle", &SwitchToggle::handle)
            .Add("background", &SwitchToggle::background)
            .Add("onColor", &SwitchToggle::onColor)
            .Add("offColor", &SwitchToggle::offColor)
            .Add("label", &SwitchToggle::label)
            .Add("icon", &SwitchToggle::icon)
            .Add("onSprite", &SwitchToggle::onSprite)
            .Add("offSprite", &SwitchToggle::offSprite);
    }

    // Changes the look only, never the toggle's state.
    void OnSwitch(bool on);
    // The state of the toggle, and setting it without raising its change callbacks (the look follows).
    bool IsOn() const;
    void SetIsOnWithoutNotify(bool on);

    // The handle's anchored position at rest (off), taken at wake-up.
    engine::Vec2 RestPosition() const { return m_Rest; }

    engine::Toggle* toggle = nullptr;
    engine::RectTransform* handle = nullptr;
    engine::Image* background = nullptr;
    engine::Color onColor = engine::Color::FromRgb(0x4fcf6a);
    engine::Color offColor = engine::Color::FromRgb(0xa4abb8);
    engine::Text* label = nullptr;
    // The setting's icon, showing onSprite or offSprite with the state; optional.
    engine::Image* icon = nullptr;
    engine::SpriteRef onSprite;
    engine::SpriteRef offSprite;

protected:
    void Awake() override;

private:
    engine::Vec2 m_Rest{};
};
