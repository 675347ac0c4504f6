#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace engine {

// Everything a raster on disk depends on: what it shows (a sprite's name, or a text with its style), the
// size it was asked for (0 x 0 = the source's own size), the source file as it is now, and the version of
// the library that drew it (SDL_image or SDL_ttf; another version may draw other pixels).
struct RasterKey {
    std::string_view name;
    int requestWidth = 0;
    int requestHeight = 0;
    std::uint64_t sourceBytes = 0;
    // The source's modification time, in nanoseconds of the file clock.
    std::int64_t sourceModified = 0;
    std::uint32_t producer = 0;
};

// Rasters kept on disk between runs, so that a returning player's first frames load pixels rather than
// rasterise SVG or render text. One file per raster: a header naming everything the raster depends on
// (the key and the format version), then the pixels, raw, in the 32-bit format they were drawn in.
//
// Nothing on disk is trusted blindly: an entry is used only when every header field matches the key, its
// length is exact and its pixels hash to the stored sum. Anything else (short, corrupt, stale, another
// version) is a miss, logged at debug; the caller rasterises and its Store replaces the entry.
//
// Entries are written to a temporary name and renamed into place, so readers never see half a file. They
// are not fsynced: a torn entry after a power cut fails its hash and is only a miss. The folder is held
// under a byte budget; reads refresh an entry's time, and the least recently used entries go first.
//
// Load and Store may run on any thread, several at once.
class RasterCache {
public:
    static constexpr std::uint32_t kFormatVersion = 1;
    static constexpr std::uint64_t kDefaultBudgetBytes = 128ull * 1024ull * 1024ull;
    // Largest raster side accepted from disk; the sprite cache never asks for more.
    static constexpr int kMaxSide = 4096;

    // $XDG_CACHE_HOME/<applicationFolder>/rasters, else $HOME/.cache/<applicationFolder>/rasters; empty
    // when neither is set.
    static std::filesystem::path DefaultDirectory(std::string_view applicationFolder);
    // A library version as a key's producer.
    static std::uint32_t Producer(const SDL_version& version) {
        return static_cast<std::uint32_t>(version.major) << 16 |
               static_cast<std::uint32_t>(version.minor) << 8 | version.patch;
    }

    explicit RasterCache(std::filesystem::path directory, std::uint64_t budgetBytes = kDefaultBudgetBytes);
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    const std::filesystem::path& Directory() const { return m_Directory; }

    // The stored raster as a surface of the format it was stored in (the caller frees it), or null when no
    // usable entry exists.
    SDL_Surface* Load(const RasterKey& key) const;
    // Writes the raster (any 32-bit format) for the key over any older entry, then prunes when over
    // budget. False when it could not be written (said once in the log as a warning, then at debug).
    bool Store(const RasterKey& key, const SDL_Surface& surface);

    // The file an entry of this key lives in.
    std::filesystem::path PathFor(const RasterKey& key) const;
    // Deletes least recently used entries until the folder holds at most three quarters of the budget.
    void Prune();

private:
    static constexpr std::size_t kSafeNameLength = 64;
    // The safe name, "-", two sides of up to 11 characters, "x", "-", 16 hex digits, ".rgba" and a 0.
    using FileName = std::array<char, kSafeNameLength + 64>;
    static void FileNameFor(const RasterKey& key, FileName& out);

    void NoteWritten(std::int64_t addedBytes);
    std::int64_t ScanBytes() const;
    void WarnOnce(const std::string& message);

    std::filesystem::path m_Directory;
    std::uint64_t m_BudgetBytes;
    std::mutex m_PruneMutex;
    // Bytes in the folder as far as this process knows; -1 until first counted.
    std::atomic<std::int64_t> m_Bytes{-1};
    std::atomic<bool> m_Warned{false};
    std::atomic<bool> m_FolderReady{false};
};

}  // namespace engine
