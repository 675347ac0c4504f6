#include "engine/render/TextCache.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/render/RasterCache.h"
#include "engine/render/WorkerPool.h"

namespace engine {

namespace {

SDL_Color ToSdl(const Color& c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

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

SDL_Surface* InSpriteFormat(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) return surface;
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontsDir, RenderStats& stats,
                     WorkerPool& workers)
    : m_Renderer(renderer),
      m_FontsDir(std::move(fontsDir)),
      m_Stats(stats),
      m_Workers(workers),
      m_Producer(RasterCache::Producer(*TTF_Linked_Version())) {
    m_TtfReady = TTF_Init() == 0;
    if (!m_TtfReady) spdlog::error("Text rendering unavailable: {}", TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [key, entry] : m_Entries) Drop(entry);
    for (auto& [key, font] : m_Fonts)
        if (font) TTF_CloseFont(font);
    for (const MeasuringFace& measuring : m_Measuring)
        if (measuring.font) TTF_CloseFont(measuring.font);
    if (m_TtfReady) TTF_Quit();
}

TextureView TextCache::Get(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0) return {};
    auto it = m_Entries.find(KeyView{text, &style});
    if (it == m_Entries.end()) {
        Key key{std::string(text), style};
        Entry entry;
        std::string name;
        SDL_Surface* surface = nullptr;
        const bool persist = m_Disk && m_Frame < kDiskCacheFrames;
        if (persist) {
            name = DiskName(key.text, style);
            const FontSource& source = Source(style.font);
            surface = m_Disk->Load({name, 0, 0, source.bytes, source.modified, m_Producer});
            if (surface) ++m_Stats.textLoads;
        }
        const bool rendered = !surface;
        if (rendered) surface = RenderSurface(key.text, style);
        // The sprites' byte order: the GL driver samples texts and sprites with one shader state.
        surface = InSpriteFormat(surface);
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            if (entry.texture) {
                m_Stats.AddTexture(TextureKind::Text, entry.width, entry.height);
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            }
            if (rendered && persist)
                StoreLater(std::move(name), style, surface);
            else
                SDL_FreeSurface(surface);
        }
        it = m_Entries.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = m_Frame;
    return {it->second.texture, it->second.width, it->second.height};
}

Vec2 TextCache::Measure(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0) return {};
    if (const auto it = m_Entries.find(KeyView{text, &style}); it != m_Entries.end())
        return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
    m_MeasureText.assign(text);
    if (style.wrapWidth <= 0 && text.find('\n') == std::string_view::npos) {
        // An outlined text is the outline font's render, the fill drawn inside it.
        TTF_Font* font = MeasuringFont(style.font, style.pixelSize, style.outlinePixels);
        int width = 0;
        int height = 0;
        if (!font || TTF_SizeUTF8(font, m_MeasureText.c_str(), &width, &height) != 0) return {};
        return {static_cast<float>(width), static_cast<float>(height)};
    }
    SDL_Surface* surface = RenderSurface(m_MeasureText, style);
    if (!surface) return {};
    const Vec2 size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    return size;
}

void TextCache::EndFrame(std::int64_t frame) {
    m_Frame = frame + 1;
    if (frame % 60 != 0) return;
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        if (frame - it->second.lastUsed > kEvictAfterFrames) {
            Drop(it->second);
            it = m_Entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::Drop(Entry& entry) {
    if (!entry.texture) return;
    SDL_DestroyTexture(entry.texture);
    m_Stats.RemoveTexture(TextureKind::Text, entry.width, entry.height);
    entry.texture = nullptr;
}

const TextCache::FontSource& TextCache::Source(FontFace face) {
    FontSource& source = m_Sources[static_cast<int>(face)];
    if (source.resolved) return source;
    source.resolved = true;
    // The shipped copy first; the system's DejaVu when running from a tree without copied assets.
    for (const auto& dir : {m_FontsDir, std::filesystem::path("/usr/share/fonts/truetype/dejavu")}) {
        std::error_code ec;
        const std::filesystem::path path = dir / FontFile(face);
        const auto bytes = std::filesystem::file_size(path, ec);
        if (ec || bytes == 0) continue;
        source.path = path;
        source.bytes = bytes;
        const auto modified = std::filesystem::last_write_time(path, ec);
        if (!ec)
            source.modified =
                std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
        break;
    }
    return source;
}

bool TextCache::LoadFontBytes(FontFace face) {
    const int index = static_cast<int>(face);
    if (m_FontTried[index]) return !m_FontBytes[index].empty();
    m_FontTried[index] = true;
    const FontSource& source = Source(face);
    // Read in blocks: a character-wise stream read of the 700 kB face costs milliseconds at start.
    if (std::optional<std::string> bytes =
            source.path.empty() ? std::nullopt : AtomicFile::ReadText(source.path);
        bytes && !bytes->empty()) {
        m_FontBytes[index] = std::move(*bytes);
        m_Stats.sourceBytes += static_cast<long long>(m_FontBytes[index].size());
        return true;
    }
    spdlog::error("Font {} not found in {}", FontFile(face), m_FontsDir.string());
    return false;
}

std::string TextCache::DiskName(const std::string& text, const TextStyle& style) {
    // Everything that changes the pixels; the text first, so that the entry's file name shows it.
    const auto byte = [](float c) { return static_cast<unsigned>(Color::ToByte(c)); };
    char tail[96];
    std::snprintf(tail, sizeof tail, "#text %d %d %02x%02x%02x%02x %d %02x%02x%02x%02x %d %d",
                  static_cast<int>(style.font), style.pixelSize, byte(style.color.r), byte(style.color.g),
                  byte(style.color.b), byte(style.color.a), style.outlinePixels, byte(style.outlineColor.r),
                  byte(style.outlineColor.g), byte(style.outlineColor.b), byte(style.outlineColor.a),
                  style.wrapWidth, static_cast<int>(style.align));
    return text + tail;
}

void TextCache::StoreLater(std::string name, const TextStyle& style, SDL_Surface* surface) {
    const FontSource& source = Source(style.font);
    struct Job {
        std::string name;
        RasterKey key;
    };
    auto job = std::make_shared<Job>(Job{std::move(name), {}});
    job->key = {job->name, 0, 0, source.bytes, source.modified, m_Producer};
    m_Workers.Post([disk = m_Disk, job, surface] {
        disk->Store(job->key, *surface);
        SDL_FreeSurface(surface);
    });
}

TTF_Font* TextCache::Font(FontFace face, int pixelSize, int outline) {
    const auto key = std::make_tuple(static_cast<int>(face), pixelSize, outline);
    if (auto it = m_Fonts.find(key); it != m_Fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    if (m_TtfReady && LoadFontBytes(face)) {
        const std::string& bytes = m_FontBytes[static_cast<int>(face)];
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        if (!font)
            spdlog::error("Font {} size {} could not be opened: {}", FontFile(face), pixelSize,
                          TTF_GetError());
        if (font && outline > 0) TTF_SetFontOutline(font, outline);
    }
    m_Fonts.emplace(key, font);
    return font;
}

TTF_Font* TextCache::MeasuringFont(FontFace face, int pixelSize, int outline) {
    MeasuringFace& measuring = m_Measuring[static_cast<int>(face)];
    if (!measuring.font) {
        if (!m_TtfReady || !LoadFontBytes(face)) return nullptr;
        const std::string& bytes = m_FontBytes[static_cast<int>(face)];
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        measuring.font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        if (!measuring.font) return nullptr;
        measuring.pixelSize = pixelSize;
    }
    if (measuring.pixelSize != pixelSize && TTF_SetFontSize(measuring.font, pixelSize) == 0)
        measuring.pixelSize = pixelSize;
    if (measuring.outline != outline) {
        TTF_SetFontOutline(measuring.font, outline);
        measuring.outline = outline;
    }
    return measuring.pixelSize == pixelSize ? measuring.font : nullptr;
}

SDL_Surface* TextCache::RenderSurface(const std::string& text, const TextStyle& style) {
    TTF_Font* font = Font(style.font, style.pixelSize, 0);
    if (!font) return nullptr;
    ++m_Stats.textRenders;
    const auto wrap = static_cast<Uint32>(std::max(0, style.wrapWidth));
    TTF_SetFontWrappedAlign(font, WrapAlign(style.align));
    SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ToSdl(style.color), wrap);
    if (!fill || style.outlinePixels <= 0) return fill;
    TTF_Font* outlineFont = Font(style.font, style.pixelSize, style.outlinePixels);
    if (!outlineFont) return fill;
    TTF_SetFontWrappedAlign(outlineFont, WrapAlign(style.align));
    // The outlined glyphs are `outline` pixels larger on every side; the fill goes on top, centred.
    const Uint32 outlineWrap = wrap > 0 ? wrap + 2u * static_cast<Uint32>(style.outlinePixels) : 0u;
    SDL_Surface* outlined =
        TTF_RenderUTF8_Blended_Wrapped(outlineFont, text.c_str(), ToSdl(style.outlineColor), outlineWrap);
    if (!outlined) return fill;
    SDL_Rect at{style.outlinePixels, style.outlinePixels, fill->w, fill->h};
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(fill, nullptr, outlined, &at);
    SDL_FreeSurface(fill);
    return outlined;
}

}  // namespace engine
