#pragma once

#include <utility>

#include "engine/math/Color.h"
#include "engine/resources/FieldCodec.h"

namespace engine {

enum class MaterialKind {
    // The sprite's own colours times the renderer's colour.
    Normal,
    // Also multiplied by `color` (the frozen look: a pale blue).
    Tinted,
    // Blended toward `color` by `blend` (0 = own colours, 1 = a silhouette of `color`).
    Flash,
};

// How a sprite's pixels are coloured. A plain value: authored on the effect services as fields (normal,
// ice and flash looks) and copied onto sprite renderers; the flash blend is tweened on the renderer.
struct Material {
    MaterialKind kind = MaterialKind::Normal;
    Color color = Color::White();
    float blend = 0.0f;

    bool operator==(const Material&) const = default;

    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("kind", &Material::kind).Add("color", &Material::color).Add("blend", &Material::blend);
    }
};

template <>
struct EnumNames<MaterialKind> {
    static constexpr std::pair<std::string_view, MaterialKind> values[] = {
        {"Normal", MaterialKind::Normal}, {"Tinted", MaterialKind::Tinted}, {"Flash", MaterialKind::Flash}};
};

}  // namespace engine
