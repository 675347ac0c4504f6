#pragma once

#include <string>

#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

// On the glitch overlay: whenever the overlay is shown, its Animator plays the authored glitch clip
// (looping, real time) named by Glitch_PD.
class GlitchVFX : public engine::Component {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("Glitch_PD", &GlitchVFX::Glitch_PD);
    }

    std::string Glitch_PD = "Glitch";

protected:
    void OnEnable() override;
};
