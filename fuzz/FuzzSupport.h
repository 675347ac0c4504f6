#pragma once

// What every fuzz target shares: the input as text, and a way to stop on a broken promise.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, const std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Removes everything in `folder`, so each input starts from the same files.
inline void EmptyFolder(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        std::filesystem::remove_all(entry.path(), error);
}

// A broken promise of the code under test: stop here, so the fuzzer keeps the input.
inline void Require(const bool holds) {
    if (!holds) std::abort();
}

}  // namespace fuzz
