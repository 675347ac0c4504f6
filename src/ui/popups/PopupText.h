#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

// One floating text of the message layer, taken from the name pool ("PopupText"): a toast at a pressed
// button, a damage number rising off the monster, or a critical number slammed at a fixed place of the
// panel. Switches its object off when its animation is over, which hands it back to the pool.
class PopupText : public engine::Component {
public:
    // Toasts and plain damage numbers: pop in while rising, then fade out.
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kRise = 0.5f;
    static constexpr float kFadeSeconds = 0.3f;
    // Critical numbers, in the message panel's canvas units.
    static constexpr engine::Vec3 kCritPosition{186.0f, 111.0f, 0.0f};
    static constexpr engine::Vec3 kCritExitPosition{420.0f, 350.0f, 0.0f};
    static constexpr float kCritRotation = -11.0f;
    static constexpr float kCritScale = 6.5f;
    static constexpr float kCritPopSeconds = 0.35f;
    static constexpr float kCritShrinkSeconds = 0.7f;
    static constexpr float kCritExitSeconds = 0.35f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("txt", &PopupText::txt)
            .Add("animator", &PopupText::animator)
            .Add("background", &PopupText::background)
            .Add("damageColor", &PopupText::damageColor)
            .Add("critColor", &PopupText::critColor);
    }

    // Pops the object in from scale 0 to its current scale while it rises kRise world units, then fades
    // it out and switches it off. A toast (isNoAnim) is white on its pill, without the authored
    // animation; a damage number keeps the animation and the damage colour.
    void Show(bool isNoAnim);
    // The critical number: at kCritPosition tilted by kCritRotation, swells from (1, 1, 0) to kCritScale,
    // then shrinks away while it leaves towards kCritExitPosition.
    void ShowCrit();
    void SetText(std::string_view text);
    void SetScale(engine::Vec3 scale);
    void SetAnimator(bool active);

    // The text shown.
    engine::Text* txt = nullptr;
    // The authored wobble of damage numbers; plays while it is enabled.
    engine::Animator* animator = nullptr;
    // The dark pill behind a toast; hidden for damage numbers. Optional.
    engine::Image* background = nullptr;
    engine::Color damageColor = engine::Color::White();
    engine::Color critColor = engine::Color::White();

protected:
    void OnDisable() override;

private:
    void SetAlpha(float alpha);
    void StopTweens();
    void Finish();
};
