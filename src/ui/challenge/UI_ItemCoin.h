#pragma once

#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

// The coin tile of the challenge-end popup.
class UI_ItemCoin : public engine::Component {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("NumberPiece", &UI_ItemCoin::NumberPiece);
    }

    // The amount as a decimal number.
    void SetUp(int numberPiece);

    engine::Text* NumberPiece = nullptr;
};
