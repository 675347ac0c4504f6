#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

// Base of the controls (buttons, press buttons, toggles): interactable, with a look that follows the
// state: normal, pressed and disabled tints laid over the target graphic (fading over fadeDuration), and
// a press punch that shrinks the control to pressedScale while held and springs it back on release
// (drawing only: the rect, its input area and its Transform stay put). A canvas group that is not
// interactable makes every control below it non-interactable. Looks run on real time.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("interactable", &Selectable::m_Interactable)
            .Add("targetGraphic", &Selectable::m_TargetGraphic)
            .Add("normalColor", &Selectable::m_NormalColor)
            .Add("pressedColor", &Selectable::m_PressedColor)
            .Add("disabledColor", &Selectable::m_DisabledColor)
            .Add("fadeDuration", &Selectable::m_FadeDuration)
            .Add("pressedScale", &Selectable::m_PressedScale);
    }

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    // Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return m_Pressed; }

    Graphic* TargetGraphic() const { return m_TargetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { m_TargetGraphic = graphic; }
    const Color& NormalColor() const { return m_NormalColor; }
    void SetNormalColor(const Color& color) { m_NormalColor = color; }
    const Color& PressedColor() const { return m_PressedColor; }
    void SetPressedColor(const Color& color) { m_PressedColor = color; }
    const Color& DisabledColor() const { return m_DisabledColor; }
    void SetDisabledColor(const Color& color) { m_DisabledColor = color; }
    float PressedScale() const { return m_PressedScale; }
    void SetPressedScale(float scale) { m_PressedScale = scale; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    Selectable() = default;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    const Color& StateColor() const;
    void UpdateTint(float dt);
    void UpdatePunch(float dt);

    bool m_Interactable = true;
    ObjectRef<Graphic> m_TargetGraphic;
    Color m_NormalColor = Color::White();
    Color m_PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color m_DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float m_FadeDuration = 0.1f;
    float m_PressedScale = 0.92f;

    bool m_Pressed = false;
    // GroupState::At(...).interactable as of the scene's hierarchy version and the groups' version.
    mutable std::uint64_t m_HierarchyVersion = ~std::uint64_t{0};
    mutable std::uint64_t m_GroupsVersion = ~std::uint64_t{0};
    mutable bool m_GroupsInteractable = true;
    Color m_Tint = Color::White();
    float m_Visual = 1.0f;
    // Progress of the spring back to full size, or -1 when none runs.
    float m_ReleaseT = -1.0f;
    float m_ReleaseFrom = 1.0f;
};

}  // namespace engine
