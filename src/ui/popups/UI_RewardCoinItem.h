#pragma once

#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

// The coin tile of the bonus-level reward popup.
class UI_RewardCoinItem : public engine::Component {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("NumberCoin", &UI_RewardCoinItem::NumberCoin);
    }

    // Writes the amount in decimal.
    void Setup(int numberCoin);

    engine::Text* NumberCoin = nullptr;
};
