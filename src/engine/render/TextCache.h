#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/core/PooledMemory.h"
#include "engine/platform/MappedFile.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class RasterCache;
class TexturePool;
class WorkerPool;

// Text textures by (text, style), rendered with SDL2_ttf once and reused while asked for. Entries that
// go unused for kEvictAfterFrames frames are freed, so a counter that changes every second does not
// accumulate textures. A face is read once and opened a few times, each font object set to the sizes
// and outlines the texts of the moment ask for (every one holds its own copy of the face's tables and
// shaping caches, hundreds of kilobytes); fonts are opened only when a text has to be rendered: with a disk
// cache (SetDiskCache), a text of the first frames (the start-up screen) drawn by an earlier run is loaded
// from there, and a new one is written there by a worker. Later texts are rendered and not kept on disk.
//
// Numbers (counters, damage numbers, "12/40") are drawn from a glyph atlas instead: one texture per style
// with a cell for each of kRunCharacters, every glyph rendered into it before its texture is made (the
// texture is never written again, so no frame waits for the GPU over it), from which GetRun lays a text
// out glyph by glyph at the pen positions SDL_ttf gives the whole line. A number that changes every frame
// then makes no texture. Inside the renderer's frames (SetFillingOverFrames) a new atlas is filled
// kAtlasGlyphsPerFrame glyphs a frame at the frames' ends, its numbers served by Get until it is whole:
// the whole set at once cost a frame a millisecond and more. Outside them it is filled at once.
class TextCache {
public:
    // What a glyph atlas holds; a text of these characters alone (one line, up to GlyphRun::kMaxGlyphs)
    // is drawn from it.
    static constexpr std::string_view kRunCharacters = "0123456789+-/.,:%x ";
    // Larger sizes (a number popped to several times its size for a moment) are texts of their own: an
    // atlas there would hold far more pixels than the few numbers shown at that size.
    static constexpr int kMaxRunPixelSize = 48;
    static constexpr std::int64_t kEvictAfterFrames = 180;
    // Glyph atlases are small and serve every number of their style: kept longer.
    static constexpr std::int64_t kAtlasEvictAfterFrames = 1800;
    // Glyphs rendered into the atlases being filled, a frame.
    static constexpr std::size_t kAtlasGlyphsPerFrame = 6;
    // Frames from the start during which texts go through the disk cache.
    static constexpr std::int64_t kDiskCacheFrames = 120;

    // Textures it lets go of go to `pool`, and new ones are taken from there when one fits.
    TextCache(std::filesystem::path fontsDir, RenderStats& stats, WorkerPool& workers, TexturePool& pool);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    TextureView Get(std::string_view text, const TextStyle& style);
    // Keeps the text's texture (rendered now when missing) until as many Unhold calls: a caption of a
    // panel not shown yet, or shown now and again later, is not rendered in the frame that shows it.
    void Hold(std::string_view text, const TextStyle& style);
    void Unhold(std::string_view text, const TextStyle& style);
    // The texture bytes of the held texts.
    std::size_t HeldBytes() const;
    // Lays `text` out on its style's glyph atlas into `run` (untouched when it already holds that text);
    // false when the text is not one an atlas draws (letters, wrapping, too long) or the atlas failed,
    // and Get serves it instead.
    bool GetRun(std::string_view text, const TextStyle& style, GlyphRun& run);
    // The text is one an atlas draws, and its style's atlas is still being filled (GetRun is false until
    // it is whole).
    bool RunPending(std::string_view text, const TextStyle& style) const;
    // The size Get would return, with no texture made: a cached text's size, a single line's from the
    // font's metrics, a wrapped text's from a render whose pixels are thrown away (its line breaks are
    // SDL_ttf's own).
    Vec2 Measure(std::string_view text, const TextStyle& style);
    void EndFrame(std::int64_t frame);
    // Set by the renderer while it draws frames: new atlases are then filled over the frames' ends.
    void SetFillingOverFrames(bool overFrames) { m_FillOverFrames = overFrames; }
    // Not owned; null turns the disk cache off.
    void SetDiskCache(RasterCache* cache) { m_Disk = cache; }
    std::size_t Size() const { return m_Entries.size(); }
    std::size_t AtlasCount() const { return m_Atlases.size(); }

private:
    struct Key {
        pooled::String text;
        TextStyle style;
    };
    struct KeyView {
        std::string_view text;
        const TextStyle* style;
    };
    struct KeyLess {
        using is_transparent = void;
        static auto Tie(const TextStyle& s) {
            return std::make_tuple(static_cast<int>(s.font), s.pixelSize, s.color.r, s.color.g, s.color.b,
                                   s.color.a, s.outlinePixels, s.outlineColor.r, s.outlineColor.g,
                                   s.outlineColor.b, s.outlineColor.a, s.wrapWidth,
                                   static_cast<int>(s.align));
        }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const std::string_view at = a.text;
            const std::string_view bt = b.text;
            if (at != bt) return at < bt;
            return Tie(Style(a)) < Tie(Style(b));
        }
        static const TextStyle& Style(const Key& k) { return k.style; }
        static const TextStyle& Style(const KeyView& k) { return *k.style; }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
        int holds = 0;
    };

    // The file a face is read from, with its length and time for the disk cache's key.
    struct FontSource {
        std::filesystem::path path;
        std::uint64_t bytes = 0;
        std::int64_t modified = 0;
        bool resolved = false;
    };

    struct AtlasGlyph {
        // The glyph's cell in the atlas: its advance (and outline) wide, the line high; 0 wide for a
        // character drawn as nothing (the space).
        SDL_Rect rect{};
        int advance = 0;
        bool held = false;
    };
    struct Atlas {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t id = 0;
        std::int64_t lastUsed = 0;
        std::array<AtlasGlyph, 128> glyphs{};
        // While it fills: the pixels so far, and the next of kRunCharacters to render.
        SDL_Surface* sheet = nullptr;
        std::size_t next = 0;
        TextStyle style;
    };

    Entry& Acquire(std::string_view text, const TextStyle& style);
    void Drop(Entry& entry);
    void DropAtlas(Atlas& atlas);
    static bool Runnable(std::string_view text, const TextStyle& style);
    // The style's atlas, made on first use; its texture is null when it could not be made.
    Atlas& AtlasFor(const TextStyle& style);
    // Lays the cells out and fills them, at once or over the next frames.
    void BuildAtlas(Atlas& atlas, const TextStyle& style);
    // Renders up to `glyphs` more glyphs into the sheet, and makes the texture once all are in; returns
    // how many it rendered.
    std::size_t FillAtlas(Atlas& atlas, std::size_t glyphs);
    void FillAtlases();
    // Renders the glyph into its cell unless it is there; false when it could not be.
    // Renders the glyph into its cell of the atlas's sheet; false when it does not render.
    bool DrawGlyph(SDL_Surface& sheet, const TextStyle& style, char c, const SDL_Rect& cell);
    void LayOut(std::string_view text, const TextStyle& style, const Atlas& atlas, GlyphRun& run);
    // A font object set to a size and outline; changing either empties its glyph cache.
    struct SizedFont {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        int outline = 0;
        std::uint64_t lastUsed = 0;
    };
    // The face's font at that size and outline: one of kFontsPerFace, the least recently used one set to
    // it when none is (a font object holds its own copy of the face's tables and shaping caches).
    TTF_Font* Font(FontFace face, int pixelSize, int outline);
    TTF_Font* Sized(SizedFont& sized, FontFace face, int pixelSize, int outline);
    SDL_Surface* RenderSurface(const char* text, const TextStyle& style);
    bool LoadFontBytes(FontFace face);
    const FontSource& Source(FontFace face);
    static std::string DiskName(std::string_view text, const TextStyle& style);
    // Hands the surface to a worker that writes it to the disk cache and frees it.
    void StoreLater(std::string name, const TextStyle& style, SDL_Surface* surface);

    std::filesystem::path m_FontsDir;
    RenderStats& m_Stats;
    WorkerPool& m_Workers;
    TexturePool& m_Textures;
    RasterCache* m_Disk = nullptr;
    std::uint32_t m_Producer = 0;
    // The maps' nodes and the texts' keys: a text made after one was dropped (a popup shown again, a
    // caption that changed) reuses the dropped one's memory rather than the heap's.
    static constexpr std::size_t kArenaBytes = 128 * 1024;
    static constexpr std::size_t kLargestPooledBlock = 8192;
    pooled::Pool m_Pool{kArenaBytes, kLargestPooledBlock};
    FontSource m_Sources[2];
    bool m_TtfReady = false;
    std::optional<MappedFile> m_FontFiles[2];
    bool m_FontTried[2] = {false, false};
    // The few styles in use at a time (a number's fill and outline, the captions of a panel being built)
    // keep their glyph caches.
    static constexpr std::size_t kFontsPerFace = 4;
    std::array<SizedFont, kFontsPerFace> m_Fonts[2];
    std::uint64_t m_FontUses = 0;
    bool m_FontFailed[2] = {false, false};
    // One a face for single-line measuring, resized: a best fit trying sizes leaves the others' caches be.
    SizedFont m_Measuring[2];
    pooled::Map<Key, Entry, KeyLess> m_Entries{m_Pool.Get()};
    // Keyed by the style alone (an empty text).
    pooled::Map<Key, Atlas, KeyLess> m_Atlases{m_Pool.Get()};
    // The atlases that have a texture, by id: a run drawn again finds its atlas without the style's key.
    std::vector<std::pair<std::uint64_t, Atlas*>> m_AtlasesById;
    std::uint64_t m_NextAtlasId = 1;
    // Atlases being filled, oldest first.
    std::vector<Atlas*> m_Filling;
    bool m_FillOverFrames = false;
    // A terminated copy of a prefix being measured.
    std::array<char, GlyphRun::kMaxGlyphs + 1> m_Prefix{};
    std::int64_t m_Frame = 0;
    // Reused for the terminated copy a measurement hands to SDL_ttf.
    std::string m_MeasureText;
};

}  // namespace engine
