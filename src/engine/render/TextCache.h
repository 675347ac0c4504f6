#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/RenderTypes.h"

namespace engine {

// Text textures by (text, style), rendered with SDL2_ttf once and reused while asked for. Entries that
// go unused for kEvictAfterFrames frames are freed, so a counter that changes every second does not
// accumulate textures. Fonts are opened once per (face, size, outline) from bytes read once.
class TextCache {
public:
    static constexpr std::int64_t kEvictAfterFrames = 180;

    TextCache(SDL_Renderer* renderer, std::filesystem::path fontsDir, RenderStats& stats);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    TextureView Get(std::string_view text, const TextStyle& style);
    void EndFrame(std::int64_t frame);
    std::size_t Size() const { return m_Entries.size(); }

private:
    struct Key {
        std::string text;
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
    };

    TTF_Font* Font(FontFace face, int pixelSize, int outline);
    SDL_Surface* RenderSurface(const std::string& text, const TextStyle& style);
    bool LoadFontBytes(FontFace face);

    SDL_Renderer* m_Renderer;
    std::filesystem::path m_FontsDir;
    RenderStats& m_Stats;
    bool m_TtfReady = false;
    std::string m_FontBytes[2];
    bool m_FontTried[2] = {false, false};
    std::map<std::tuple<int, int, int>, TTF_Font*> m_Fonts;
    std::map<Key, Entry, KeyLess> m_Entries;
    std::int64_t m_Frame = 0;
};

}  // namespace engine
