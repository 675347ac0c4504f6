#pragma once

#include <string>

namespace engine {

// The kinds of authored assets that fields refer to by name.
enum class AssetKind { Sprite, Sound, Animation, Prefab };

// References to authored assets by name, as prefabs and tables write them. Resolved by the module that
// owns the asset kind (sprites and animations by render, sounds by audio, prefabs by resources), lazily,
// so a reference costs nothing until used.
struct SpriteRef {
    static constexpr AssetKind kKind = AssetKind::Sprite;
    std::string name;
    bool Empty() const { return name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

struct SoundRef {
    static constexpr AssetKind kKind = AssetKind::Sound;
    std::string name;
    bool Empty() const { return name.empty(); }
    bool operator==(const SoundRef&) const = default;
};

struct AnimationRef {
    static constexpr AssetKind kKind = AssetKind::Animation;
    std::string name;
    bool Empty() const { return name.empty(); }
    bool operator==(const AnimationRef&) const = default;
};

struct PrefabRef {
    static constexpr AssetKind kKind = AssetKind::Prefab;
    std::string name;
    bool Empty() const { return name.empty(); }
    bool operator==(const PrefabRef&) const = default;
};

}  // namespace engine
