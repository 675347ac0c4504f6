#include "engine/render/TextCache.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <optional>

#include "engine/platform/AtomicFile.h"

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

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontsDir, RenderStats& stats)
    : m_Renderer(renderer), m_FontsDir(std::move(fontsDir)), m_Stats(stats) {
    m_TtfReady = TTF_Init() == 0;
    if (!m_TtfReady) spdlog::error("Text rendering unavailable: {}", TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [key, entry] : m_Entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    for (auto& [key, font] : m_Fonts)
        if (font) TTF_CloseFont(font);
    if (m_TtfReady) TTF_Quit();
}

TextureView TextCache::Get(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0) return {};
    auto it = m_Entries.find(KeyView{text, &style});
    if (it == m_Entries.end()) {
        Key key{std::string(text), style};
        Entry entry;
        if (SDL_Surface* surface = RenderSurface(key.text, style)) {
            entry.texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            }
        }
        it = m_Entries.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = m_Frame;
    return {it->second.texture, it->second.width, it->second.height};
}

void TextCache::EndFrame(std::int64_t frame) {
    m_Frame = frame + 1;
    if (frame % 60 != 0) return;
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        if (frame - it->second.lastUsed > kEvictAfterFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m_Entries.erase(it);
        } else {
            ++it;
        }
    }
}

bool TextCache::LoadFontBytes(FontFace face) {
    const int index = static_cast<int>(face);
    if (m_FontTried[index]) return !m_FontBytes[index].empty();
    m_FontTried[index] = true;
    // The shipped copy first; the system's DejaVu when running from a tree without copied assets.
    for (const auto& dir : {m_FontsDir, std::filesystem::path("/usr/share/fonts/truetype/dejavu")}) {
        // Read in blocks: a character-wise stream read of the 700 kB face costs milliseconds at start.
        std::optional<std::string> bytes = AtomicFile::ReadText(dir / FontFile(face));
        if (!bytes || bytes->empty()) continue;
        m_FontBytes[index] = std::move(*bytes);
        return true;
    }
    spdlog::error("Font {} not found in {}", FontFile(face), m_FontsDir.string());
    return false;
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
