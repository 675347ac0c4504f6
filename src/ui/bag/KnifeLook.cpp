/*
 * Applies a knife's sprite and its display rotation and scale to an image.
 */
#include "ui/bag/KnifeLook.h"

#include "data/SpriteKnifeConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace knife_look {

void Show(engine::Image* image, const SpriteKnifeConfig& sprites, const int knifeId) {
    if (!image) return;
    image->SetSprite(sprites.GetSpiteById(knifeId));
    // Without a record the sprite is still set, but the image keeps the rotation and scale it had,
    // which matters when one image shows several knives in turn.
    if (const SpriteKnifeData* look = sprites.GetSpriteKnifeDataById(knifeId)) {
        engine::Transform& transform = image->GetGameObject().GetTransform();
        transform.SetLocalRotation(look->EulerAngleZ);
        transform.SetLocalScale({look->ScaleValue, look->ScaleValue, 1.0f});
    }
}

}  // namespace knife_look
