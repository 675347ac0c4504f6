/*
 * Restyles a switch whenever its engine Toggle reports a change: Awake records the handle's
 * resting place and subscribes OnSwitch, which then updates each part that is set.
 */
#include "ui/popups/SwitchToggle.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITweens.h"

void SwitchToggle::Awake() {
    if (handle) m_Rest = handle->AnchoredPosition();
    if (toggle) toggle->OnValueChanged().AddListener([this](const bool on) { OnSwitch(on); });
}

// Real time: the settings may be opened while the game runs slowed down.
void SwitchToggle::OnSwitch(const bool on) {
    if (handle) {
        engine::KillTweens(*handle);
        // Only x is negated, so a handle resting at (-30, 4) slides to (30, 4). Starting from
        // m_Rest, not the current position, keeps the end point exact when switched in mid-slide.
        const engine::Vec2 target = on ? engine::Vec2{-m_Rest.x, m_Rest.y} : m_Rest;
        engine::TweenAnchoredPosition(*handle, target, kSlideSeconds)
            .SetEase(engine::Ease::InOutBack)
            .SetUpdate(true);
    }
    if (background) {
        engine::KillTweens(*background);
        engine::TweenColor(*background, on ? onColor : offColor, kColorSeconds).SetUpdate(true);
    }
    if (label) label->SetText(on ? "ON" : "OFF");
    const engine::SpriteRef& sprite = on ? onSprite : offSprite;
    // With no sprite for this state the icon keeps its present picture.
    if (icon && !sprite.Empty()) icon->SetSprite(sprite);
}

bool SwitchToggle::IsOn() const {
    return toggle && toggle->IsOn();
}

void SwitchToggle::SetIsOnWithoutNotify(const bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}
