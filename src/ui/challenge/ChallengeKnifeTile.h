#pragma once

#include "engine/resources/AssetRefs.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// A knife reward tile of the challenge-end popup: the knife on its rarity's background and the pieces
// won. It pops in with an elastic ease.
class ChallengeKnifeTile : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.7f;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("PreviewKnife", &ChallengeKnifeTile::PreviewKnife)
            .Add("BGImg", &ChallengeKnifeTile::BGImg)
            .Add("NumberPiece", &ChallengeKnifeTile::NumberPiece)
            .Add("BGZone", &ChallengeKnifeTile::BGZone);
    }

    // The knife picture turned to eulerZ degrees and scaled by scaleValue, the rarity background, the
    // pieces as a decimal number.
    void SetUp(const engine::SpriteRef& spriteKnife, const engine::SpriteRef& sprBG, int numberPiece,
               float eulerZ, float scaleValue);
    // The body from scale 0 to 1 over 0.7 s (ease-out elastic), after timeDelay seconds.
    void Show(float timeDelay);

    engine::Image* PreviewKnife = nullptr;
    engine::Image* BGImg = nullptr;
    engine::Text* NumberPiece = nullptr;
    engine::GameObject* BGZone = nullptr;
};
