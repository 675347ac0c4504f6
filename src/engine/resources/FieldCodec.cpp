/*
 * Turns authored JSON values into vectors, scales, colors and asset names, and words the errors
 * for values that do not fit. The readers check the shape first and write `out` only once the
 * value is accepted, so a refused value leaves the target as it was. Failures go to the context's
 * Error, mostly through FieldMismatch, whose false result lets a reader report and return in one
 * statement.
 */
#include "engine/resources/FieldCodec.h"

#include <cctype>

namespace engine {

namespace {

constexpr std::size_t kShortJsonLength = 48;
constexpr const char* kColorForms = "\"#RRGGBB[AA]\" or [r, g, b, a]";

bool ParseHexColor(std::string_view text, Color& out) {
    // Seven or nine characters are the # with six or eight digits; eight digits fill the 32-bit
    // value exactly, so it cannot overflow.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    std::uint32_t value = 0;
    for (const char ch : text.substr(1)) {
        // The <cctype> functions are undefined for negative values, which a plain char can hold.
        const auto byte = static_cast<unsigned char>(ch);
        if (!std::isxdigit(byte)) return false;
        value = value * 16 +
                static_cast<std::uint32_t>(std::isdigit(byte) ? ch - '0' : std::tolower(byte) - 'a' + 10);
    }
    if (text.size() == 7) {
        out = Color::FromRgb(value);
    } else {
        // With alpha, the lowest byte is split off: "#FF800080" gives rgb 0xFF8000 and alpha 128 /
        // 255, about 0.5.
        out = Color::FromRgb(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
    }
    return true;
}

// True for an empty array, so callers check the size as well.
bool AllNumbers(const nlohmann::json& j) {
    for (const auto& v : j)
        if (!v.is_number()) return false;
    return true;
}

}  // namespace

std::string ShortJson(const nlohmann::json& value) {
    std::string text = value.dump();
    // 45 characters plus the dots make exactly 48.
    if (text.size() > kShortJsonLength) text = text.substr(0, kShortJsonLength - 3) + "...";
    return text;
}

bool FieldMismatch(FieldContext& ctx, std::string_view expected, const nlohmann::json& got) {
    ctx.Error("expected " + std::string(expected) + ", got " + ShortJson(got));
    return false;
}

bool FieldCodec<Vec2>::Read(const nlohmann::json& j, FieldContext& ctx, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !AllNumbers(j)) return FieldMismatch(ctx, "[x, y]", j);
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

bool FieldCodec<Vec3>::Read(const nlohmann::json& j, FieldContext& ctx, Vec3& out) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3) || !AllNumbers(j))
        return FieldMismatch(ctx, "[x, y] or [x, y, z]", j);
    // A missing z becomes 0 here, but 1 in ReadScale, where 0 would flatten the object.
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
    return true;
}

bool ReadScale(const nlohmann::json& j, FieldContext& ctx, Vec3& out) {
    if (j.is_number()) {
        const float s = j.get<float>();
        // 2 becomes {2, 2, 1}.
        out = {s, s, 1.0f};
        return true;
    }
    if (!j.is_array() || (j.size() != 2 && j.size() != 3) || !AllNumbers(j))
        return FieldMismatch(ctx, "a number or [x, y] or [x, y, z]", j);
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 1.0f};
    return true;
}

bool ReadColor(const nlohmann::json& j, FieldContext& ctx, Color& out) {
    // A string that does not parse falls through to the mismatch below.
    if (j.is_string() && ParseHexColor(j.get_ref<const std::string&>(), out)) return true;
    if (j.is_array() && (j.size() == 3 || j.size() == 4) && AllNumbers(j)) {
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
               j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }
    return FieldMismatch(ctx, kColorForms, j);
}

std::string AssetKindLabel(AssetKind kind) {
    switch (kind) {
        case AssetKind::Sprite:
            return "sprite";
        case AssetKind::Sound:
            return "sound";
        case AssetKind::Animation:
            return "animation";
        case AssetKind::Prefab:
            return "prefab";
    }
    return "asset";
}

bool ReadAssetName(const nlohmann::json& j, FieldContext& ctx, AssetKind kind, std::string& out) {
    // Null and "" both succeed and clear any earlier name.
    if (j.is_null()) return out.clear(), true;
    if (!j.is_string()) return FieldMismatch(ctx, "a " + AssetKindLabel(kind) + " name", j);
    const auto& name = j.get_ref<const std::string&>();
    if (name.empty()) return out.clear(), true;
    // Checked before the lookup, so AssetExists is asked only about names that passed.
    if (const std::string reason = UnsafeAssetNameReason(name); !reason.empty())
        return ctx.Error(ShortJson(j) + " refused: " + reason), false;
    if (!ctx.AssetExists(kind, name))
        return ctx.Error("no " + AssetKindLabel(kind) + " named " + ShortJson(j)), false;
    out = name;
    return true;
}

}  // namespace engine
