#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/AssetRefs.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

// One UI sprite of the atlas: the key the game asks for and the sprite it names.
struct UiSpriteEntry {
    std::string key;
    engine::SpriteRef sprite;

    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("key", &UiSpriteEntry::key).Add("sprite", &UiSpriteEntry::sprite);
    }
};

// The source of UI sprites by name ("Icon_Challenge", "Btn_Close"), from an authored atlas.
class AssetsManager : public engine::Component {
public:
    template <class Self>
    static void DeclareFields(engine::FieldSet<Self>& f) {
        f.Add("SourceUI", &AssetsManager::SourceUI);
    }

    // The sprite filed under `key`, or none when the atlas has no such key.
    const engine::SpriteRef* GetSpriteUI(std::string_view key) const;

    std::vector<UiSpriteEntry> SourceUI;
};
