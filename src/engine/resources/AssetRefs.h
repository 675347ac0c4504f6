#pragma once

#include <string>

namespace engine {

// References to authored assets by name, as prefabs and tables write them. Resolved by the module that
// owns the asset kind (sprites and animations by render, sounds by audio, prefabs by resources), lazily,
// so a reference costs nothing until used.
struct SpriteRef {
    std::string name;
    bool Empty() const { return name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

struct SoundRef {
    std::string name;
    bool Empty() const { return name.empty(); }
    bool operator==(const SoundRef&) const = default;
};

struct AnimationRef {
    std::string name;
    bool Empty() const { return name.empty(); }
    bool operator==(const AnimationRef&) const = default;
};

struct PrefabRef {
    std::string name;
    bool Empty() const { return name.empty(); }
    bool operator==(const PrefabRef&) const = default;
};

}  // namespace engine
