/*
 * Fills a knife reward tile and pops it in. SetUp scales the picture, while Show scales BGZone or
 * the whole tile, so the pop does not overwrite the scale chosen for the knife.
 */
#include "ui/challenge/ChallengeKnifeTile.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ChallengeKnifeTile::SetUp(const engine::SpriteRef& spriteKnife, const engine::SpriteRef& sprBG,
                               const int numberPiece, const float eulerZ, const float scaleValue) {
    if (PreviewKnife) {
        PreviewKnife->SetSprite(spriteKnife);
        engine::Transform& transform = PreviewKnife->GetGameObject().GetTransform();
        transform.SetLocalRotation(eulerZ);
        transform.SetLocalScale({scaleValue, scaleValue, 1.0f});
    }
    if (BGImg) BGImg->SetSprite(sprBG);
    if (NumberPiece) NumberPiece->SetText(std::to_string(numberPiece));
}

void ChallengeKnifeTile::Show(const float timeDelay) {
    engine::GameObject* body = BGZone ? BGZone : &GetGameObject();
    engine::Transform& transform = body->GetTransform();
    engine::KillTweens(transform);
    // The scale drops to 0 at once, so the tile does not stand at full size while timeDelay runs.
    transform.SetLocalScale({0.0f, 0.0f, 1.0f});
    engine::TweenScale(transform, 1.0f, kShowSeconds).From(0.0f).SetDelay(timeDelay).SetEase(engine::Ease::OutElastic);
}
