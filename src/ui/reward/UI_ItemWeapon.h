#pragma once

#include "engine/resources/AssetRefs.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// A knife reward tile: the knife on its rarity's background and the number of pieces, popping in with
// an elastic scale. The ten-chest result and the challenge rewards show these.
class UI_ItemWeapon : public engine::Component {
public:
    static constexpr float kPopSeconds = 0.7f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("PreviewKnife", &UI_ItemWeapon::PreviewKnife)
            .Add("BGImg", &UI_ItemWeapon::BGImg)
            .Add("NumberPiece", &UI_ItemWeapon::NumberPiece)
            .Add("BGZone", &UI_ItemWeapon::BGZone);
    }

    // The knife picture rotated to `EulerZ` degrees and scaled by `ScaleVlue`, the rarity background and
    // the number of pieces in decimal.
    void SetUp(const engine::SpriteRef& spriteKnife, const engine::SpriteRef& sprBG, int numberPiece,
               float EulerZ, float ScaleVlue);
    // The body at scale 0, then after `timeDelay` seconds to 1 over 0.7 s, ease-out-elastic.
    void Show(float timeDelay);

    engine::Image* PreviewKnife = nullptr;
    engine::Image* BGImg = nullptr;
    engine::Text* NumberPiece = nullptr;
    engine::Transform* BGZone = nullptr;
};
