#include "engine/resources/FieldCodec.h"

#include <cctype>

namespace engine {

namespace {
bool ParseHexColor(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    std::uint32_t value = 0;
    for (char ch : text.substr(1)) {
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
        value = value * 16 +
                static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(ch))
                                               ? ch - '0'
                                               : std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10);
    }
    if (text.size() == 7) {
        out = Color::FromRgb(value);
    } else {
        out = Color::FromRgb(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
    }
    return true;
}
}  // namespace

bool ReadColor(const nlohmann::json& j, FieldContext& ctx, Color& out) {
    if (j.is_string() && ParseHexColor(j.get<std::string>(), out)) return true;
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (const auto& v : j)
            if (!v.is_number()) return ctx.Error("expected \"#RRGGBB[AA]\" or [r, g, b, a]"), false;
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
               j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }
    ctx.Error("expected \"#RRGGBB[AA]\" or [r, g, b, a]");
    return false;
}

}  // namespace engine
