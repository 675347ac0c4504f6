/*
 * Fills the knife tile, number first because it needs no config; without the config controller the
 * background and picture stay as they were.
 */
#include "ui/popups/UI_RewardKnifeItem.h"

#include <string>

#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/KnifeData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupSupport.h"

void UI_RewardKnifeItem::Setup(const KnifeData& data, const int number) {
    if (numKnife) numKnife->SetText(std::to_string(number));
    const ConfigController* configs = Locator::Get<ConfigController>();
    if (!configs) return;
    const SpriteKnifeConfig& sprites = configs->SpriteKnifeConfig;
    if (BGRarity) BGRarity->SetSprite(sprites.GetBGSpriteByRarity(static_cast<int>(data.KNIFE_RARITY)));
    if (!KnifeImg) return;
    KnifeImg->SetSprite(sprites.GetSpiteById(data.Id));
    // The sprite and its pose are looked up separately by the same id; when no pose entry is
    // found, the picture keeps the rotation and scale it already has.
    if (const SpriteKnifeData* look = sprites.GetSpriteKnifeDataById(data.Id)) {
        engine::Transform& transform = KnifeImg->GetGameObject().GetTransform();
        transform.SetLocalRotation(look->EulerAngleZ);
        transform.SetLocalScale({look->ScaleValue, look->ScaleValue, 1.0f});
    }
}
