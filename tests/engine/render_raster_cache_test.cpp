/*
 * Exercises a cache that keeps rendered images as files in a folder, each found again by a key
 * describing the request and its source. Most tests store a patterned surface and load it back,
 * comparing every byte; others damage files, alter keys, change file times or run several threads
 * at once. The fixture gives each test a temporary folder of its own, so counting the files there
 * shows whether anything was left behind. A loaded surface belongs to the caller, who frees it,
 * and a miss is a null pointer.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/TempFolder.h"
#include "engine/render/RasterCache.h"
#include "platform_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using platform_test::LogCapture;

// An RGBA32 surface whose every pixel differs from its neighbours.
SDL_Surface* Pattern(int w, int h, int seed = 0) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* p = static_cast<Uint8*>(s->pixels);
    // Bytes rise by 7 and wrap at 256, so a lost or shifted byte shows up. Writing w * h * 4 bytes
    // in one run relies on rows without padding. The caller frees the surface.
    for (int i = 0; i < w * h * 4; ++i) p[i] = static_cast<Uint8>(i * 7 + seed);
    return s;
}

// A null surface never matches, so a failed load fails the check without a crash. Whole rows are
// compared, padding included, so both surfaces should have packed rows.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    return a && b && a->w == b->w && a->h == b->h && a->format->format == b->format->format &&
           std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * a->h) == 0;
}

// The source's length and time are constant, so two calls with the same arguments name the same
// entry. Tests that need a mismatch change one field afterwards.
RasterKey Key(std::string_view name = "knife_3002", int w = 40, int h = 130) {
    return {name, w, h, 1234, 1'700'000'000'000'000'000};
}

// Names starting with a dot are listed too, so a leftover temporary file is counted.
std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(dir)) files.push_back(item.path());
    return files;
}

class RasterCacheTest : public ::testing::Test {
protected:
    RasterCacheTest() : m_Folder("bladespin-rasters"), m_Cache(Dir()) {}
    ~RasterCacheTest() override { SDL_FreeSurface(m_Pixels); }

    fs::path Dir() const { return m_Folder.GetPath() / "rasters"; }
    RasterCache& Cache() { return m_Cache; }
    // The pattern is made once and stored again on later calls, so the returned reference stays
    // valid until the fixture ends. Its 31 by 17 size differs from the 40 by 130 in the key: the
    // key describes the request, and the image keeps its own size.
    const SDL_Surface& Stored(const RasterKey& key = Key()) {
        if (!m_Pixels) m_Pixels = Pattern(31, 17);
        EXPECT_TRUE(m_Cache.Store(key, *m_Pixels));
        return *m_Pixels;
    }

private:
    // Must be declared before the cache: members are built in declaration order, and the cache's
    // constructor argument calls Dir(), which reads this folder.
    TempFolder m_Folder;
    RasterCache m_Cache;
    SDL_Surface* m_Pixels = nullptr;
};

TEST_F(RasterCacheTest, AStoredRasterLoadsBackExactlyInALaterRun) {
    const SDL_Surface& stored = Stored();
    // A later run: a new cache over the same folder.
    RasterCache later(Dir());
    SDL_Surface* loaded = later.Load(Key());
    EXPECT_TRUE(SamePixels(loaded, &stored));
    SDL_FreeSurface(loaded);
    // Nothing but the entry is left behind: the temporary was renamed into place.
    EXPECT_EQ(FilesIn(Dir()).size(), 1u);
}

// Text rasters come from SDL_ttf as ARGB8888, with rows padded for its blitters.
TEST_F(RasterCacheTest, AnyThirtyTwoBitFormatRoundTripsWithPaddedRowsPacked) {
    SDL_Surface* rgba = Pattern(13, 5);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0);
    // Each row takes 64 bytes, 52 of pixels and 12 of padding. The padding is filled with 0xEE so
    // that it would be noticed if it were stored as pixels.
    const int pitch = 13 * 4 + 12;
    std::vector<Uint8> padded(static_cast<std::size_t>(pitch) * 5, 0xEE);
    for (int y = 0; y < 5; ++y)
        std::memcpy(padded.data() + y * pitch, static_cast<Uint8*>(argb->pixels) + y * argb->pitch, 13 * 4);
    // This surface only borrows the buffer, so the vector has to outlive it, and freeing the
    // surface leaves the vector's memory alone.
    SDL_Surface* wide =
        SDL_CreateRGBSurfaceWithFormatFrom(padded.data(), 13, 5, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(Cache().Store(Key("Level 2#text"), *wide));
    SDL_Surface* loaded = Cache().Load(Key("Level 2#text"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_TRUE(SamePixels(loaded, argb));
    for (SDL_Surface* s : {rgba, argb, wide, loaded}) SDL_FreeSurface(s);
}

TEST_F(RasterCacheTest, AnEntryServesOnlyTheKeyItWasMadeFor) {
    Stored();
    struct Case {
        const char* what;
        RasterKey key;
    };
    RasterKey newerSource = Key();
    newerSource.sourceModified += 1;
    RasterKey otherLength = Key();
    otherLength.sourceBytes += 1;
    RasterKey otherLibrary = Key();
    otherLibrary.producer += 1;
    const Case cases[] = {
        {"another request size", Key("knife_3002", 30, 42)},
        {"another sprite", Key("knife_3003")},
        {"the source was modified since", newerSource},
        {"the source has another length", otherLength},
        {"drawn by another version of the library", otherLibrary},
    };
    for (const Case& c : cases) EXPECT_EQ(Cache().Load(c.key), nullptr) << c.what;
    // The misses above must not have removed or replaced the entry: the right key still finds it.
    SDL_Surface* same = Cache().Load(Key());
    EXPECT_NE(same, nullptr);
    SDL_FreeSurface(same);
}

TEST_F(RasterCacheTest, DamagedEntriesAreIgnoredLoggedAtDebugAndRewritten) {
    struct Damage {
        const char* what;
        void (*apply)(const fs::path&);
    };
    const Damage damages[] = {
        {"empty", [](const fs::path& p) { std::ofstream(p, std::ios::binary | std::ios::trunc); }},
        {"cut short", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 5); }},
        {"a pixel flipped",
         [](const fs::path& p) {
             std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
             // Overwrites one byte near the end and keeps the file's length, so a size check alone
             // can't catch it. The pattern's third byte from the end, index 2105, is 143, so
             // writing 0x5a (90) there is a real change.
             f.seekp(-3, std::ios::end);
             f.put('\x5a');
         }},
        {"a byte more", [](const fs::path& p) { std::ofstream(p, std::ios::binary | std::ios::app) << 'x'; }},
        {"not an entry at all",
         [](const fs::path& p) {
             std::ofstream(p, std::ios::binary | std::ios::trunc) << std::string(200, 'z');
         }},
    };
    // The messages counted below are logged at debug level, so the logger has to let them through;
    // the earlier level is put back after the loop.
    const auto previous = spdlog::default_logger()->level();
    spdlog::default_logger()->set_level(spdlog::level::debug);
    for (const Damage& d : damages) {
        const SDL_Surface& stored = Stored();
        d.apply(Cache().PathFor(Key()));
        // Created after the store and the damage, so it counts only messages from here on.
        const LogCapture log;
        EXPECT_EQ(Cache().Load(Key()), nullptr) << d.what;
        EXPECT_EQ(log.Count(spdlog::level::debug, "ignored"), 1) << d.what;
        EXPECT_EQ(log.Count(spdlog::level::warn) + log.Errors(), 0) << d.what;
        // The caller rasterises again and stores: the entry is whole once more.
        Stored();
        SDL_Surface* again = Cache().Load(Key());
        EXPECT_TRUE(SamePixels(again, &stored)) << d.what;
        SDL_FreeSurface(again);
    }
    spdlog::default_logger()->set_level(previous);
}

TEST_F(RasterCacheTest, TheFolderStaysUnderItsBudgetDroppingTheLeastRecentlyUsed) {
    SDL_Surface* raster = Pattern(64, 64);  // 16 kB of pixels per entry
    const std::uint64_t entryBytes = 64 * 64 * 4;
    RasterCache small(Dir(), entryBytes * 10);
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) names.push_back("sprite_" + std::to_string(i));
    // The first sprite is used again and again (its file time refreshed each time), so it stays.
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(small.Store(Key(names[i], 64, 64), *raster));
        // Backdates each entry, from 30 hours for the first to 1 hour for the last, so their order
        // of age doesn't depend on how finely the file system records time.
        fs::last_write_time(small.PathFor(Key(names[i], 64, 64)),
                            fs::file_time_type::clock::now() - std::chrono::hours(30 - i));
        if (SDL_Surface* first = small.Load(Key(names[0], 64, 64))) SDL_FreeSurface(first);
    }
    std::uintmax_t total = 0;
    for (const fs::path& file : FilesIn(Dir())) total += fs::file_size(file);
    // The budget is 163,840 bytes, with 6,000 more allowed for what files hold besides pixels. An
    // eleventh entry would need at least 180,224 bytes, so at most ten can remain.
    EXPECT_LE(total, entryBytes * 10 + 30 * 200);
    EXPECT_TRUE(fs::exists(small.PathFor(Key(names[0], 64, 64))));
    EXPECT_TRUE(fs::exists(small.PathFor(Key(names[29], 64, 64))));
    // The second sprite was never loaded after its store, which makes it the oldest once the first
    // is refreshed, and so the first to be dropped.
    EXPECT_FALSE(fs::exists(small.PathFor(Key(names[1], 64, 64))));
    SDL_FreeSurface(raster);
}

// Writers of one entry and readers of it at once: a reader finds one whole raster or none, never a mix.
TEST_F(RasterCacheTest, ConcurrentWritersAndReadersSeeWholeEntriesOnly) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 40;
    std::vector<SDL_Surface*> versions;
    // Seeds 0, 11, 22 and 33 make the versions differ in every byte, so an image pieced together
    // from two of them matches none.
    for (int i = 0; i < kThreads; ++i) versions.push_back(Pattern(64, 32, i * 11));
    std::atomic<int> whole{0};
    std::atomic<int> mixed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                Cache().Store(Key(), *versions[t]);
                SDL_Surface* loaded = Cache().Load(Key());
                if (!loaded) continue;
                // Any of the versions is accepted, because another thread may have replaced the
                // entry between this thread's store and its load.
                const bool known = std::any_of(versions.begin(), versions.end(),
                                               [&](const SDL_Surface* v) { return SamePixels(loaded, v); });
                (known ? whole : mixed).fetch_add(1);
                SDL_FreeSurface(loaded);
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mixed.load(), 0);
    // Without this check the test would also pass if every load had missed.
    EXPECT_GT(whole.load(), 0);
    // Only the entry is left: every temporary was renamed or removed.
    EXPECT_EQ(FilesIn(Dir()).size(), 1u);
    for (SDL_Surface* v : versions) SDL_FreeSurface(v);
}

TEST_F(RasterCacheTest, PruningSweepsTemporariesLeftByADeadWriter) {
    Stored();
    const fs::path stale = Dir() / ".knife.rgba.tmp-abc123";
    const fs::path fresh = Dir() / ".knife.rgba.tmp-def456";
    std::ofstream(stale) << "half";
    std::ofstream(fresh) << "half";
    // Only this temporary is made two hours old. The other keeps its current time, so the pair
    // shows that pruning goes by age and not by name alone.
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(2));
    Cache().Prune();
    EXPECT_FALSE(fs::exists(stale));
    // Another process may be writing that one right now.
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(Cache().PathFor(Key())));
}

TEST_F(RasterCacheTest, AFolderThatCannotBeMadeIsAWarningOnceAndOnlyMisses) {
    // An ordinary file stands where a parent folder is needed, so creating the cache folder fails
    // regardless of the user's permissions.
    const fs::path file = Dir().parent_path() / "a-file";
    std::ofstream(file) << "not a folder";
    RasterCache blocked(file / "rasters");
    SDL_Surface* raster = Pattern(8, 8);
    const LogCapture log;
    EXPECT_FALSE(blocked.Store(Key(), *raster));
    EXPECT_FALSE(blocked.Store(Key("other"), *raster));
    EXPECT_EQ(blocked.Load(Key()), nullptr);
    // Two stores fail but only one warning is expected, so a cache that can't write doesn't fill
    // the log.
    EXPECT_EQ(log.Count(spdlog::level::warn, "Raster cache"), 1);
    SDL_FreeSurface(raster);
}

TEST(RasterCacheDirectory, FollowsTheXdgCacheHomeElseHome) {
    struct Case {
        const char* what;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"XDG_CACHE_HOME set", "/var/cache/me", "/home/me", "/var/cache/me/some-app/rasters"},
        {"relative XDG_CACHE_HOME is ignored", "cache", "/home/me", "/home/me/.cache/some-app/rasters"},
        {"empty XDG_CACHE_HOME is ignored", "", "/home/me", "/home/me/.cache/some-app/rasters"},
        {"neither", nullptr, nullptr, ""},
    };
    // Keeps an unset variable apart from an empty one, and copies the text, since getenv's pointer
    // may not survive a later setenv.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    };
    const auto xdg = saved("XDG_CACHE_HOME");
    const auto home = saved("HOME");
    for (const Case& c : cases) {
        restore("XDG_CACHE_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
        restore("HOME", c.home ? std::optional<std::string>(c.home) : std::nullopt);
        EXPECT_EQ(RasterCache::DefaultDirectory("some-app"), fs::path(c.expected)) << c.what;
    }
    // The environment belongs to the whole process, so tests that run later would otherwise see
    // the last case's values.
    restore("XDG_CACHE_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
}  // namespace engine
