#pragma once

#include "engine/ui/Graphic.h"

// An invisible touch area: a UI graphic that draws nothing but still receives touches, so a control
// (a Curt_Button, a Button) on the same object reacts over the whole rect.
class Empty4Raycast final : public engine::Graphic {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        engine::Graphic::DeclareFields(f);
    }

    Empty4Raycast() : engine::Graphic(true) {}

    void DrawGraphic(engine::RenderContext& context, const engine::UiDrawArgs& args) override;
};
