#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/resources/FieldCodec.h"
#include "engine/ui/PointerEvents.h"
#include "gameplay/IInputBlocker.h"
#include "ui/UIBehavior.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The focus overlay of the guided click-throughs: a dimmed screen with one highlight (a rectangle, a
// circle or a grey circle), a hand, a text bubble, and a full-screen block mask that the weapon swap
// uses to keep taps away. The tutorials forward the tap on the highlight to the real button.
//
// The overlay never traps the player: while a highlight is up, a target that is gone (hidden, or its
// panel closed) closes the overlay and gives the step up, and Escape does the same.
class pfb_TutorialPanel : public UIBehavior, public engine::IBackHandler, public IInputBlocker {
public:
    static constexpr float kHandLoopSeconds = 1.5f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("layout", &pfb_TutorialPanel::layout)
            .Add("BlockMask", &pfb_TutorialPanel::BlockMask)
            .Add("circleFocus", &pfb_TutorialPanel::circleFocus)
            .Add("circleFocus2", &pfb_TutorialPanel::circleFocus2)
            .Add("rectangleFocus", &pfb_TutorialPanel::rectangleFocus)
            .Add("Hand_tut2", &pfb_TutorialPanel::Hand_tut2)
            .Add("panel", &pfb_TutorialPanel::panel)
            .Add("handClick", &pfb_TutorialPanel::handClick)
            .Add("btnCircle", &pfb_TutorialPanel::btnCircle)
            .Add("btnRectangle", &pfb_TutorialPanel::btnRectangle)
            .Add("txtContent", &pfb_TutorialPanel::txtContent)
            .Add("Panel_Text", &pfb_TutorialPanel::Panel_Text);
    }

    // The UIBehavior show/hide, then the block mask hidden and the layout shown with the panel.
    void ActiveNormalPopup(bool active) override;
    // The rectangle over `target`, sized from it (x scale), moved by `offset` (anchored x, y; depth z).
    void SetRectangleFocus(engine::GameObject& target, float scale, bool withPanel, engine::Vec3 offset);
    void SetFocusPosition(engine::GameObject& target, float scale, bool withPanel, engine::Vec3 offset);
    void SetFocusPosition_02(engine::GameObject& target, bool isCircle, float scale, bool withPanel,
                             engine::Vec3 offset);
    void SetFocusPositionWithOutHandClick(engine::GameObject& target, float scale, bool withPanel);
    void SetFocusPositionWithArrow(engine::GameObject& target);
    void SetFocusPositionGray(engine::GameObject& target);
    void SetFocusPositionGrayScaleSize(engine::GameObject& target, float scale);
    void SetCirlceGray(engine::Vec3 position);
    void SetCircleGrayWithSize(engine::GameObject& target);
    void SetCircleGrayWithSizeOnly(engine::GameObject& target, bool withPanel);
    void SetTextPosition(std::string_view message, engine::GameObject& target);
    // The hand moving from start to end over 1.5 s, linear, restarting for ever.
    void SetHandTut2(engine::Vec3 start, engine::Vec3 end);
    // A tapping hand placed on `target` as its child (made from the "TutorialHandClick" prefab).
    engine::GameObject* SetHandClickOnly(engine::GameObject& target);
    // The layout hidden, the block mask shown (the panel itself must be shown by the caller).
    void ActiveBlockMask();
    void OnComplete();

    // IInputBlocker (the weapon swap): the panel with only its block mask, or hidden.
    void BlockInput(bool block) override;

    // Escape: gives the step up like a target that is gone.
    bool OnBack() override;

    // The object the current highlight points at; none when no highlight is up.
    engine::GameObject* FocusTarget() const;
    // The highlight is up and its target can still be pressed.
    bool TargetAvailable() const;

    engine::GameObject* layout = nullptr;
    engine::GameObject* BlockMask = nullptr;
    engine::GameObject* circleFocus = nullptr;
    engine::GameObject* circleFocus2 = nullptr;
    engine::GameObject* rectangleFocus = nullptr;
    engine::GameObject* Hand_tut2 = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* handClick = nullptr;
    engine::Button* btnCircle = nullptr;
    engine::Button* btnRectangle = nullptr;
    engine::Text* txtContent = nullptr;
    engine::GameObject* Panel_Text = nullptr;

protected:
    void Update() override;

private:
    // How a highlight takes its size from its target.
    enum class Sizing { Keep, Target, Square };
    struct Placement {
        engine::GameObject* highlight = nullptr;
        Sizing sizing = Sizing::Keep;
        float scale = 1.0f;
        engine::Vec3 offset{};
    };

    // Shows the panel object and the layout with the one highlight given (others hidden).
    void ShowHighlight(engine::GameObject* shown, bool withPanel);
    void FocusCircle(engine::GameObject& target, Sizing sizing, float scale, bool withPanel,
                     engine::Vec3 offset);
    // Points `highlight` at `target` and keeps it there while the target moves or scales in.
    void Follow(engine::GameObject& target, engine::GameObject* highlight, Sizing sizing, float scale,
                engine::Vec3 offset);
    void PlaceHighlight();
    void CutShade();
    // The step cannot go on: the overlay closes and the rectangle's handler is dropped.
    void GiveUpStep();

    engine::ObjectRef<engine::GameObject> m_Target;
    Placement m_Follow;
};
