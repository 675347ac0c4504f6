#pragma once

#include "engine/math/Color.h"
#include "engine/render/Material.h"

// The three looks of a monster's sprite, used as the defaults of EffectController's authored materials.
namespace EffectMaterials {

// The picture's own colours.
inline engine::Material Normal() {
    return engine::Material{};
}

// Frozen: the picture multiplied by a pale icy blue.
inline engine::Material Ice() {
    return engine::Material{engine::MaterialKind::Tinted, engine::Color::FromRgb(0x9FD8FF), 0.0f};
}

// The hit flash: blended toward white by the blend value (0 = own colours, 0.5 = flashed).
inline engine::Material Flash() {
    return engine::Material{engine::MaterialKind::Flash, engine::Color::White(), 0.0f};
}

}  // namespace EffectMaterials
