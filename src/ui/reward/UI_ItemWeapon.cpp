/*
 * Fills one reward tile in SetUp and plays its entrance in Show; the two are separate so that a
 * caller can stagger the entrances.
 */
#include "ui/reward/UI_ItemWeapon.h"

#include <charconv>

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UI_ItemWeapon::SetUp(const engine::SpriteRef& spriteKnife, const engine::SpriteRef& sprBG,
                          const int numberPiece, const float EulerZ, const float ScaleVlue) {
    if (BGImg) BGImg->SetSprite(sprBG);
    if (NumberPiece) {
        // Sixteen characters hold any 32-bit int, whose longest form, -2147483648, takes 11.
        // to_chars writes no terminator, so the length comes from its end pointer.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, numberPiece).ptr;
        NumberPiece->SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    if (!PreviewKnife) return;
    PreviewKnife->SetSprite(spriteKnife);
    engine::Transform& transform = PreviewKnife->GetGameObject().GetTransform();
    transform.SetLocalRotation(EulerZ);
    transform.SetLocalScale({ScaleVlue, ScaleVlue, 1.0f});
}

void UI_ItemWeapon::Show(const float timeDelay) {
    engine::Transform& body = BGZone ? *BGZone : GetGameObject().GetTransform();
    // A reused tile may still be popping in, and the old tween would overwrite the reset to zero.
    engine::KillTweens(body);
    body.SetLocalScale({0.0f, 0.0f, 1.0f});
    engine::TweenScale(body, 1.0f, kPopSeconds).SetDelay(timeDelay).SetEase(engine::Ease::OutElastic);
}
