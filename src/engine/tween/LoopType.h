#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

namespace engine {

// How a looping tween starts its next cycle: from the start again, back and forth (Yoyo: every second
// cycle plays backwards, ease included), or from where the last one ended (Incremental: each cycle adds
// the change once more; sequences treat it as Restart).
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

template <class E>
struct EnumNames;

template <>
struct EnumNames<LoopType> {
    static constexpr std::pair<std::string_view, LoopType> values[] = {
        {"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}};
};

}  // namespace engine
