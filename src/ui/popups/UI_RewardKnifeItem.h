#pragma once

#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
struct KnifeData;

// The knife tile of the bonus-level reward popup: the knife's picture on its rarity's background and the
// number of pieces won.
class UI_RewardKnifeItem : public engine::Component {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("KnifeImg", &UI_RewardKnifeItem::KnifeImg)
            .Add("BGRarity", &UI_RewardKnifeItem::BGRarity)
            .Add("numKnife", &UI_RewardKnifeItem::numKnife);
    }

    // The knife's picture (shown at its list angle and scale), the background of its rarity, the number
    // in decimal.
    void Setup(const KnifeData& data, int number);

    engine::Image* KnifeImg = nullptr;
    engine::Image* BGRarity = nullptr;
    engine::Text* numKnife = nullptr;
};
