/*
 * Turns a text and a style into something to draw by one of two routes: a texture of the whole
 * text, kept in a map, or a glyph run laid out over an atlas that one style's numbers share. A
 * miss on the first route goes through Acquire, which tries the disk cache in the early frames and
 * otherwise renders with fonts from a small set per face. GetRun serves the second route and
 * returns false while Get has to stand in for it. EndFrame drives the clock: it fills pending
 * atlases, moves the frame number that use is stamped with, and evicts from both maps.
 */
#include "engine/render/TextCache.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/platform/MappedFile.h"
#include "engine/render/RasterCache.h"
#include "engine/render/TexturePool.h"
#include "engine/render/WorkerPool.h"

namespace engine {

namespace {

SDL_Color ToSdl(const Color& c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

// A face other than Bold gets the regular file.
const char* FontFile(FontFace face) {
    return face == FontFace::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

int WrapAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// Takes over the surface and returns the one the caller now owns: the same one, or a converted
// copy with the input freed. A failed conversion returns the input in its old format, so a caller
// that depends on the layout has to check the format again, as DrawGlyph does. Null passes
// through.
SDL_Surface* InSpriteFormat(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) return surface;
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

TextCache::TextCache(std::filesystem::path fontsDir, RenderStats& stats, WorkerPool& workers,
                     TexturePool& pool)
    : m_FontsDir(std::move(fontsDir)),
      m_Stats(stats),
      m_Workers(workers),
      m_Textures(pool),
      m_Producer(RasterCache::Producer(*TTF_Linked_Version())) {
    // Room for the usual number of atlases, so the two lists seldom allocate during a frame; they
    // still grow beyond it.
    m_AtlasesById.reserve(32);
    m_Filling.reserve(8);
    // Remembered for two uses: Sized opens no font without it, and the destructor calls TTF_Quit
    // only to match a successful TTF_Init.
    m_TtfReady = TTF_Init() == 0;
    if (!m_TtfReady) spdlog::error("Text rendering unavailable: {}", TTF_GetError());
}

// Textures go back to the pool, which therefore has to outlive this object. Fonts are closed
// before TTF_Quit and before the members holding the font files are destroyed, because an open
// font still reads from those bytes.
TextCache::~TextCache() {
    for (auto& [key, entry] : m_Entries) Drop(entry);
    for (auto& [key, atlas] : m_Atlases) DropAtlas(atlas);
    for (const auto& fonts : m_Fonts)
        for (const SizedFont& sized : fonts)
            if (sized.font) TTF_CloseFont(sized.font);
    for (const SizedFont& sized : m_Measuring)
        if (sized.font) TTF_CloseFont(sized.font);
    if (m_TtfReady) TTF_Quit();
}

// The texture is null when the text could not be rendered. It stays the cache's own: an entry that
// is neither held nor asked for again is evicted by EndFrame, and its texture goes back to the
// pool.
TextureView TextCache::Get(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0) return {};
    const Entry& entry = Acquire(text, style);
    return {entry.texture, entry.width, entry.height};
}

void TextCache::Hold(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0) return;
    ++Acquire(text, style).holds;
}

// Without an entry, or with its count already at zero, this does nothing, so the count cannot go
// negative.
void TextCache::Unhold(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0) return;
    // Evicted like any other once unused; the last use counts from now.
    if (const auto it = m_Entries.find(KeyView{text, &style}); it != m_Entries.end() && it->second.holds > 0) {
        --it->second.holds;
        it->second.lastUsed = m_Frame;
    }
}

// Four bytes a pixel: a held 200 x 30 caption counts 24,000 bytes. Held entries without a texture
// count nothing.
std::size_t TextCache::HeldBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : m_Entries)
        if (entry.holds > 0 && entry.texture)
            bytes += static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4u;
    return bytes;
}

// Finds the entry or makes it, and stamps it as used in the current frame. Callers have already
// turned away empty texts and sizes of zero or less.
TextCache::Entry& TextCache::Acquire(std::string_view text, const TextStyle& style) {
    auto it = m_Entries.find(KeyView{text, &style});
    if (it == m_Entries.end()) {
        Key key{pooled::String(text, m_Pool.Get()), style};
        Entry entry;
        std::string name;
        SDL_Surface* surface = nullptr;
        // m_Frame starts at 0 and follows EndFrame, so with a limit of 120 this covers frames 0 to
        // 119.
        const bool persist = m_Disk && m_Frame < kDiskCacheFrames;
        if (persist) {
            name = DiskName(key.text, style);
            // Needs just the font file's length and time, so a text found on disk is shown without
            // opening a font.
            const FontSource& source = Source(style.font);
            surface = m_Disk->Load({name, 0, 0, source.bytes, source.modified, m_Producer});
            if (surface) ++m_Stats.textLoads;
        }
        const bool rendered = !surface;
        if (rendered) surface = RenderSurface(key.text.c_str(), style);
        // The sprites' byte order: the GL driver samples texts and sprites with one shader state.
        surface = InSpriteFormat(surface);
        if (surface) {
            entry.texture = m_Textures.Make(*surface);
            entry.width = surface->w;
            entry.height = surface->h;
            if (entry.texture) {
                m_Stats.AddTexture(TextureKind::Text, entry.width, entry.height);
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            }
            // The texture is made before this point because the worker may free the surface as
            // soon as it is handed over. A surface loaded from disk is not written back; it is
            // freed here.
            if (rendered && persist)
                StoreLater(std::move(name), style, surface);
            else
                SDL_FreeSurface(surface);
        }
        // Stored even when rendering failed, with a null texture and a size of 0 x 0: the failure
        // is then found in the map and not tried again on each call, until the entry is evicted.
        it = m_Entries.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = m_Frame;
    return it->second;
}

// Does not stamp a cached entry as used, so measuring alone does not save it from eviction.
Vec2 TextCache::Measure(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0) return {};
    if (const auto it = m_Entries.find(KeyView{text, &style}); it != m_Entries.end())
        return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
    m_MeasureText.assign(text);
    // TTF_SizeUTF8 measures one line, while the wrapped renderer breaks at a newline even with no
    // wrap width. A text with a newline therefore takes the render below.
    if (style.wrapWidth <= 0 && text.find('\n') == std::string_view::npos) {
        // An outlined text is the outline font's render, the fill drawn inside it.
        TTF_Font* font = Sized(m_Measuring[static_cast<int>(style.font)], style.font, style.pixelSize,
                               style.outlinePixels);
        int width = 0;
        int height = 0;
        if (!font || TTF_SizeUTF8(font, m_MeasureText.c_str(), &width, &height) != 0) return {};
        return {static_cast<float>(width), static_cast<float>(height)};
    }
    SDL_Surface* surface = RenderSurface(m_MeasureText.c_str(), style);
    if (!surface) return {};
    const Vec2 size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    return size;
}

// "12/40" passes, "12 HP" fails at the H. The accepted characters are all ASCII, which keeps the
// lookups in an atlas's 128 glyphs in range, and the length limit is what lets LayOut use its
// fixed prefix buffer.
bool TextCache::Runnable(std::string_view text, const TextStyle& style) {
    if (text.empty() || text.size() > GlyphRun::kMaxGlyphs || style.wrapWidth > 0 || style.pixelSize <= 0 ||
        style.pixelSize > kMaxRunPixelSize)
        return false;
    return text.find_first_not_of(kRunCharacters) == std::string_view::npos;
}

bool TextCache::GetRun(std::string_view text, const TextStyle& style, GlyphRun& run) {
    // The same number as last frame: its atlas by id, no lookup by style.
    if (run.atlas != 0 && run.style == style &&
        std::string_view(run.text.data(), static_cast<std::size_t>(run.length)) == text)
        for (const auto& [id, atlas] : m_AtlasesById)
            if (id == run.atlas) {
                // This path skips AtlasFor, so the stamp has to be made here too, or an atlas
                // whose numbers never change would be evicted while still drawn.
                atlas->lastUsed = m_Frame;
                run.texture = atlas->texture;
                return true;
            }
    if (!Runnable(text, style)) return false;
    Atlas& atlas = AtlasFor(style);
    atlas.lastUsed = m_Frame;
    // Filling over frames, the number is a text of its own meanwhile; outside them it is finished now.
    if (atlas.sheet && !m_FillOverFrames) FillAtlas(atlas, kRunCharacters.size());
    // Either the atlas could not be made or it is still being filled; RunPending tells the two
    // apart.
    if (!atlas.texture) return false;
    // One character without a usable cell sends the whole text to Get, so a number is not drawn
    // with a gap.
    for (const char c : text)
        if (!atlas.glyphs[static_cast<unsigned char>(c)].held) return false;
    // A rebuilt atlas has a new id, so a run laid out on an evicted one is laid out again even
    // though its text and style still match.
    const bool same = run.atlas == atlas.id && run.style == style &&
                      std::string_view(run.text.data(), static_cast<std::size_t>(run.length)) == text;
    if (!same) LayOut(text, style, atlas, run);
    run.texture = atlas.texture;
    return true;
}

// Looks the atlas up under the same left-aligned key as AtlasFor, but makes none: a style not
// drawn yet is not pending.
bool TextCache::RunPending(std::string_view text, const TextStyle& style) const {
    if (!Runnable(text, style)) return false;
    TextStyle line = style;
    line.align = TextAlign::Left;
    const auto it = m_Atlases.find(KeyView{{}, &line});
    return it != m_Atlases.end() && it->second.sheet != nullptr;
}

TextCache::Atlas& TextCache::AtlasFor(const TextStyle& style) {
    // One line: the alignment changes no pixel.
    TextStyle line = style;
    line.align = TextAlign::Left;
    if (auto it = m_Atlases.find(KeyView{{}, &line}); it != m_Atlases.end()) return it->second;
    Atlas& atlas = m_Atlases.emplace(Key{{}, line}, Atlas{}).first->second;
    atlas.id = m_NextAtlasId++;
    // Built after it is in the map, because m_Filling and m_AtlasesById keep the address of the
    // map's own atlas. One that fails stays there without a texture and is not rebuilt on the next
    // call.
    BuildAtlas(atlas, line);
    return atlas;
}

void TextCache::BuildAtlas(Atlas& atlas, const TextStyle& style) {
    TTF_Font* font = Font(style.font, style.pixelSize, 0);
    if (!font) return;
    // A cell for every character from the font's metrics alone; a glyph is rendered into its cell the
    // first time a text needs it. Only glyphs that stay inside their advance: placed at the line's pen
    // positions, they then draw exactly the pixels of the whole line's render.
    constexpr int kPadding = 2;
    constexpr int kMaxWidth = 1024;
    const int outline = std::max(0, style.outlinePixels);
    const int cellHeight = TTF_FontHeight(font) + 2 * outline;
    int x = kPadding;
    int y = kPadding;
    for (const char c : kRunCharacters) {
        AtlasGlyph& glyph = atlas.glyphs[static_cast<unsigned char>(c)];
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int advance = 0;
        // A glyph reaching outside its advance would be cut off at its cell's edge, so it keeps
        // held false and texts using it go to Get.
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) ||
            TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &minX, &maxX, &minY, &maxY, &advance) != 0 ||
            minX < 0 || maxX > advance)
            continue;
        glyph.held = true;
        glyph.advance = advance;
        // The space is held but has no cell: GetRun accepts it, and its width reaches the later
        // glyphs through the measured prefix.
        if (c == ' ') continue;
        const int width = advance + 2 * outline;
        // With an advance of 14 and an outline of 2 a cell is 18 wide. At x = 1010 it would need
        // 1010 + 18 + 2 = 1030, over 1024, so it starts the next row at x = 2.
        if (x + width + kPadding > kMaxWidth) {
            x = kPadding;
            y += cellHeight + kPadding;
        }
        glyph.rect = {x, y, width, cellHeight};
        x += width + kPadding;
        // x already includes the padding after the cell, so the widest row gives the sheet's
        // width. It stays 0 when no glyph got a cell, and then no sheet is made.
        atlas.width = std::max(atlas.width, x);
    }
    atlas.height = y + cellHeight + kPadding;
    SDL_Surface* sheet = atlas.width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, atlas.width, atlas.height, 32,
                                                                          SDL_PIXELFORMAT_RGBA32)
                                         : nullptr;
    if (!sheet) return;
    SDL_FillRect(sheet, nullptr, 0);
    atlas.sheet = sheet;
    atlas.next = 0;
    atlas.style = style;
    if (m_FillOverFrames)
        m_Filling.push_back(&atlas);
    else
        FillAtlas(atlas, kRunCharacters.size());
}

// Resumes at atlas.next, so it can be called frame after frame. When all 18 visible characters
// have cells, a budget of 6 takes three calls; the third also steps over the trailing space and
// makes the texture.
std::size_t TextCache::FillAtlas(Atlas& atlas, std::size_t glyphs) {
    // Every glyph goes in before the texture is made, which is then never written again: writing a cell
    // into a texture the frame has already drawn from makes the GL driver finish drawing the frame so far
    // first (milliseconds with a software rasteriser). A glyph that does not render is left to GetText.
    std::size_t rendered = 0;
    for (; atlas.next < kRunCharacters.size(); ++atlas.next) {
        const char c = kRunCharacters[atlas.next];
        AtlasGlyph& glyph = atlas.glyphs[static_cast<unsigned char>(c)];
        // Cells that render nothing (the space) take no turn, so the last glyph in finishes the atlas.
        if (!glyph.held || glyph.rect.w == 0) continue;
        if (rendered == glyphs) break;
        // A failed glyph still uses up a turn, and clearing held makes GetRun refuse texts that
        // contain it.
        if (!DrawGlyph(*atlas.sheet, atlas.style, c, glyph.rect)) glyph.held = false;
        ++rendered;
    }
    if (atlas.next < kRunCharacters.size()) return rendered;
    // Leaves the queue before the texture is tried: if that fails, the atlas stays without one and
    // does not block those waiting behind it.
    std::erase(m_Filling, &atlas);
    SDL_Surface* sheet = atlas.sheet;
    atlas.sheet = nullptr;
    atlas.texture = m_Textures.Make(*sheet);
    SDL_FreeSurface(sheet);
    if (!atlas.texture) return rendered;
    m_Stats.AddTexture(TextureKind::Text, atlas.width, atlas.height);
    SDL_SetTextureBlendMode(atlas.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(atlas.texture, SDL_ScaleModeLinear);
    // Entered once the texture exists, so GetRun's lookup by id can use it without checking for
    // null.
    m_AtlasesById.emplace_back(atlas.id, &atlas);
    return rendered;
}

// The budget is shared, oldest atlas first: if the front one needs 4 of the 6 glyphs, it finishes
// and the next gets the remaining 2. FillAtlas removes a finished atlas from the queue, which is
// how the loop moves on.
void TextCache::FillAtlases() {
    std::size_t budget = kAtlasGlyphsPerFrame;
    while (budget > 0 && !m_Filling.empty()) {
        Atlas& atlas = *m_Filling.front();
        budget -= std::min(budget, FillAtlas(atlas, budget));
        // Not done within the budget: the rest goes in the next frames.
        if (!m_Filling.empty() && m_Filling.front() == &atlas) break;
    }
}

// Renders through RenderSurface like a whole text, so colour, outline and anti-aliasing match what
// Get would show.
bool TextCache::DrawGlyph(SDL_Surface& sheet, const TextStyle& style, char c, const SDL_Rect& cell) {
    const char one[2] = {c, '\0'};
    SDL_Surface* surface = InSpriteFormat(RenderSurface(one, style));
    if (!surface) return false;
    // The cell is copied as raw pixels: only the atlas's own layout will do. The render is the cell's
    // size: the glyph's advance and the line's height, outline included.
    bool copied = false;
    // Blending off makes the blit copy alpha as it is, where blending would mix the glyph with the
    // transparent sheet.
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32 && SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE) == 0) {
        // Clipped to the smaller of render and cell, so a larger render cannot spill into the
        // neighbouring cell.
        SDL_Rect from{0, 0, std::min(surface->w, cell.w), std::min(surface->h, cell.h)};
        SDL_Rect to{cell.x, cell.y, from.w, from.h};
        copied = SDL_BlitSurface(surface, &from, &sheet, &to) == 0;
    }
    SDL_FreeSurface(surface);
    return copied;
}

// Expects a text that Runnable accepts: at most kMaxGlyphs characters, which leaves room in
// m_Prefix for the terminator.
void TextCache::LayOut(std::string_view text, const TextStyle& style, const Atlas& atlas, GlyphRun& run) {
    const Vec2 size = Measure(text, style);
    // Measured without the outline on purpose: the cell carries the outline on its left as the
    // whole line's render does, so the plain pen position puts the fill in the same place.
    TTF_Font* font = Font(style.font, style.pixelSize, 0);
    run.width = static_cast<int>(size.x);
    run.height = static_cast<int>(size.y);
    run.count = 0;
    const float atlasWidth = static_cast<float>(atlas.width);
    const float atlasHeight = static_cast<float>(atlas.height);
    for (std::size_t k = 0; k < text.size(); ++k) {
        const AtlasGlyph& glyph = atlas.glyphs[static_cast<unsigned char>(text[k])];
        if (glyph.rect.w == 0) continue;
        // The pen position of glyph k, kerning included: the line up to and with it, less its advance.
        std::copy_n(text.data(), k + 1, m_Prefix.data());
        m_Prefix[k + 1] = '\0';
        int through = 0;
        int unused = 0;
        // For "12" with advances of 14, the prefixes measure 14 and 28, giving positions 0 and 14.
        // If kerning pulls the pair together by 1, the second prefix is 27 and the position 13.
        if (font) TTF_SizeUTF8(font, m_Prefix.data(), &through, &unused);
        const SDL_Rect& r = glyph.rect;
        run.glyphs[static_cast<std::size_t>(run.count++)] = {
            {static_cast<float>(through - glyph.advance), 0.0f, static_cast<float>(r.w), static_cast<float>(r.h)},
            {static_cast<float>(r.x) / atlasWidth, static_cast<float>(r.y) / atlasHeight,
             static_cast<float>(r.x + r.w) / atlasWidth, static_cast<float>(r.y + r.h) / atlasHeight}};
    }
    std::copy(text.begin(), text.end(), run.text.begin());
    run.length = static_cast<int>(text.size());
    run.style = style;
    run.atlas = atlas.id;
}

// An atlas has a sheet while it fills or a texture once finished, not both. One still filling must
// leave m_Filling before its map node goes, or the queue would keep a dangling pointer.
void TextCache::DropAtlas(Atlas& atlas) {
    if (atlas.sheet) {
        std::erase(m_Filling, &atlas);
        SDL_FreeSurface(atlas.sheet);
        atlas.sheet = nullptr;
    }
    if (!atlas.texture) return;
    m_Textures.Give(atlas.texture, TextureKind::Text, atlas.width, atlas.height);
    atlas.texture = nullptr;
}

void TextCache::EndFrame(std::int64_t frame) {
    FillAtlases();
    // Uses from here on belong to the next frame.
    m_Frame = frame + 1;
    // Sweeping each 60th frame delays eviction a little: a text last used in frame 100 is 140
    // frames old at 240 and stays, and goes at 300, when it is 200 old.
    if (frame % 60 != 0) return;
    for (auto it = m_Atlases.begin(); it != m_Atlases.end();) {
        if (frame - it->second.lastUsed > kAtlasEvictAfterFrames) {
            // The list by id holds a pointer into the map node erased below.
            std::erase_if(m_AtlasesById, [&](const auto& entry) { return entry.first == it->second.id; });
            DropAtlas(it->second);
            it = m_Atlases.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        if (it->second.holds == 0 && frame - it->second.lastUsed > kEvictAfterFrames) {
            Drop(it->second);
            it = m_Entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::Drop(Entry& entry) {
    if (!entry.texture) return;
    m_Textures.Give(entry.texture, TextureKind::Text, entry.width, entry.height);
    entry.texture = nullptr;
}

// Marked as resolved before the search, so a missing font is looked for once; an empty path then
// stands for not found.
const TextCache::FontSource& TextCache::Source(FontFace face) {
    FontSource& source = m_Sources[static_cast<int>(face)];
    if (source.resolved) return source;
    source.resolved = true;
    // The shipped copy first; the system's DejaVu when running from a tree without copied assets.
    for (const auto& dir : {m_FontsDir, std::filesystem::path("/usr/share/fonts/truetype/dejavu")}) {
        std::error_code ec;
        const std::filesystem::path path = dir / FontFile(face);
        const auto bytes = std::filesystem::file_size(path, ec);
        // An empty file counts as missing, and the search goes on to the next directory.
        if (ec || bytes == 0) continue;
        source.path = path;
        source.bytes = bytes;
        // A time that cannot be read leaves modified at 0; the font is used all the same.
        const auto modified = std::filesystem::last_write_time(path, ec);
        if (!ec)
            source.modified =
                std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
        break;
    }
    return source;
}

// Tried once a face; later calls return the first outcome, so a missing font is logged a single
// time.
bool TextCache::LoadFontBytes(FontFace face) {
    const int index = static_cast<int>(face);
    if (m_FontTried[index]) return m_FontFiles[index].has_value();
    m_FontTried[index] = true;
    const FontSource& source = Source(face);
    // In memory, since FreeType reading a file stream seeks and reads for every glyph it loads; mapped,
    // so that only the tables and glyphs in use are resident (a copy held the whole 700 kB face).
    if (!source.path.empty()) m_FontFiles[index] = MappedFile::Open(source.path);
    if (m_FontFiles[index]) {
        if (!m_FontFiles[index]->Mapped())
            m_Stats.sourceBytes += static_cast<long long>(m_FontFiles[index]->Bytes().size());
        return true;
    }
    spdlog::error("Font {} not found in {}", FontFile(face), m_FontsDir.string());
    return false;
}

std::string TextCache::DiskName(std::string_view text, const TextStyle& style) {
    // Everything that changes the pixels; the text first, so that the entry's file name shows it.
    const auto byte = [](float c) { return static_cast<unsigned>(Color::ToByte(c)); };
    // Large enough for the longest tail: five integers of up to 11 characters, 16 hex digits and
    // 12 fixed characters make 83, plus the terminator.
    char tail[96];
    std::snprintf(tail, sizeof tail, "#text %d %d %02x%02x%02x%02x %d %02x%02x%02x%02x %d %d",
                  static_cast<int>(style.font), style.pixelSize, byte(style.color.r), byte(style.color.g),
                  byte(style.color.b), byte(style.color.a), style.outlinePixels, byte(style.outlineColor.r),
                  byte(style.outlineColor.g), byte(style.outlineColor.b), byte(style.outlineColor.a),
                  style.wrapWidth, static_cast<int>(style.align));
    return std::string(text) + tail;
}

// Takes over the surface. The job carries its own copy of the cache pointer, so a later
// SetDiskCache does not affect it, and the cache has to live until posted jobs have run.
void TextCache::StoreLater(std::string name, const TextStyle& style, SDL_Surface* surface) {
    const FontSource& source = Source(style.font);
    struct Job {
        std::string name;
        RasterKey key;
    };
    // The key is built from the name in its final place, and the job keeps both together until the
    // worker is done with them.
    auto job = std::make_shared<Job>(Job{std::move(name), {}});
    job->key = {job->name, 0, 0, source.bytes, source.modified, m_Producer};
    m_Workers.Post([disk = m_Disk, job, surface] {
        disk->Store(job->key, *surface);
        SDL_FreeSurface(surface);
    });
}

// The result is shared, not owned: a later call may set the same object to another size or
// outline, so use it before asking for many others.
TTF_Font* TextCache::Font(FontFace face, int pixelSize, int outline) {
    auto& fonts = m_Fonts[static_cast<int>(face)];
    SizedFont* chosen = nullptr;
    for (SizedFont& sized : fonts)
        if (sized.font && sized.pixelSize == pixelSize && sized.outline == outline) chosen = &sized;
    if (!chosen) {
        // A font not opened yet, else the one used longest ago, set to this size.
        chosen = &fonts.front();
        for (SizedFont& sized : fonts) {
            if (!sized.font) {
                chosen = &sized;
                break;
            }
            if (sized.lastUsed < chosen->lastUsed) chosen = &sized;
        }
    }
    // Counts uses rather than frames, so that fonts used within one frame still have an order.
    chosen->lastUsed = ++m_FontUses;
    return Sized(*chosen, face, pixelSize, outline);
}

// Opens the font on first use, then changes only what differs. A failed opening is remembered for
// the face, so its other font objects, the measuring one included, do not try again.
TTF_Font* TextCache::Sized(SizedFont& sized, FontFace face, int pixelSize, int outline) {
    if (!sized.font) {
        if (!m_TtfReady || m_FontFailed[static_cast<int>(face)] || !LoadFontBytes(face)) return nullptr;
        // SDL_ttf reads from these bytes for as long as the font is open, so the file must stay in
        // m_FontFiles until the font is closed.
        const std::string_view bytes = m_FontFiles[static_cast<int>(face)]->Bytes();
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 hands the stream to SDL_ttf, which closes it.
        sized.font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        if (!sized.font) {
            m_FontFailed[static_cast<int>(face)] = true;
            spdlog::error("Font {} could not be opened: {}", FontFile(face), TTF_GetError());
            return nullptr;
        }
        sized.pixelSize = pixelSize;
    }
    // Each change empties the font's glyph cache; texts of one style in a row keep it.
    if (sized.pixelSize != pixelSize && TTF_SetFontSize(sized.font, pixelSize) == 0) sized.pixelSize = pixelSize;
    if (sized.outline != outline) {
        TTF_SetFontOutline(sized.font, outline);
        sized.outline = outline;
    }
    // If the size could not be set, null is returned rather than a font of the wrong size. The old
    // size stays recorded, so the next call tries again.
    return sized.pixelSize == pixelSize ? sized.font : nullptr;
}

// The caller owns the result. If the outline cannot be rendered, the plain fill is returned, so
// the text still shows.
SDL_Surface* TextCache::RenderSurface(const char* text, const TextStyle& style) {
    TTF_Font* font = Font(style.font, style.pixelSize, 0);
    if (!font) return nullptr;
    ++m_Stats.textRenders;
    const auto wrap = static_cast<Uint32>(std::max(0, style.wrapWidth));
    // Set before each render, because styles share font objects and SizedFont does not track the
    // alignment.
    TTF_SetFontWrappedAlign(font, WrapAlign(style.align));
    SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(font, text, ToSdl(style.color), wrap);
    if (!fill || style.outlinePixels <= 0) return fill;
    TTF_Font* outlineFont = Font(style.font, style.pixelSize, style.outlinePixels);
    if (!outlineFont) return fill;
    TTF_SetFontWrappedAlign(outlineFont, WrapAlign(style.align));
    // The outlined glyphs are `outline` pixels larger on every side; the fill goes on top, centred.
    const Uint32 outlineWrap = wrap > 0 ? wrap + 2u * static_cast<Uint32>(style.outlinePixels) : 0u;
    // A wrap width of 200 with an outline of 2 becomes 204 here. Zero stays zero, since a limit of
    // 4 would wrap a text that should break just at its newlines.
    SDL_Surface* outlined =
        TTF_RenderUTF8_Blended_Wrapped(outlineFont, text, ToSdl(style.outlineColor), outlineWrap);
    if (!outlined) return fill;
    SDL_Rect at{style.outlinePixels, style.outlinePixels, fill->w, fill->h};
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(fill, nullptr, outlined, &at);
    SDL_FreeSurface(fill);
    return outlined;
}

}  // namespace engine
