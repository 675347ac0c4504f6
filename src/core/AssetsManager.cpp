/*
 * Searches the atlas in list order: the first entry with the key decides, and an empty sprite
 * there counts as none.
 */
#include "core/AssetsManager.h"

const engine::SpriteRef* AssetsManager::GetSpriteUI(const std::string_view key) const {
    for (const UiSpriteEntry& entry : SourceUI)
        if (entry.key == key) return entry.sprite.Empty() ? nullptr : &entry.sprite;
    return nullptr;
}
