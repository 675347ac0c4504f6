#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// One parameter as the caller hands it over: views only, copied into the sink's ring at once.
struct AnalyticsParam {
    enum class Kind : std::uint8_t { Text, Integer, Number };

    std::string_view key;
    Kind kind = Kind::Text;
    std::string_view text;
    std::int64_t integer = 0;
    double number = 0.0;

    static constexpr AnalyticsParam Text(std::string_view key, std::string_view value) {
        return {key, Kind::Text, value, 0, 0.0};
    }
    static constexpr AnalyticsParam Integer(std::string_view key, std::int64_t value) {
        return {key, Kind::Integer, {}, value, 0.0};
    }
    static constexpr AnalyticsParam Number(std::string_view key, double value) {
        return {key, Kind::Number, {}, 0, value};
    }
};

// A fixed-size copy of an event, so logging one needs no heap: texts longer than their field are cut
// (and the line says so).
struct AnalyticsRecord {
    static constexpr std::size_t kMaxParams = 8;
    static constexpr std::size_t kNameBytes = 64;
    static constexpr std::size_t kKeyBytes = 32;
    static constexpr std::size_t kValueBytes = 96;
    static constexpr std::size_t kModeBytes = 32;

    template <std::size_t N>
    struct FixedText {
        char bytes[N];
        std::uint8_t length = 0;

        // True when the whole text fitted.
        bool Assign(std::string_view text) {
            const std::size_t n = text.size() < N ? text.size() : N;
            for (std::size_t i = 0; i < n; ++i) bytes[i] = text[i];
            length = static_cast<std::uint8_t>(n);
            return n == text.size();
        }
        std::string_view View() const { return {bytes, length}; }
    };

    struct Param {
        FixedText<kKeyBytes> key;
        AnalyticsParam::Kind kind = AnalyticsParam::Kind::Text;
        FixedText<kValueBytes> text;
        std::int64_t integer = 0;
        double number = 0.0;
    };

    FixedText<kNameBytes> name;
    Param params[kMaxParams];
    std::uint8_t paramCount = 0;
    bool truncated = false;
    std::int32_t level = 0;
    FixedText<kModeBytes> mode;
    // Milliseconds since the Unix epoch, UTC.
    std::int64_t unixMillis = 0;
    std::uint64_t sequence = 0;
};

}  // namespace engine
