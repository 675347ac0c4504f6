#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

// Sprite textures by name and size. An SVG is rasterised at the scale it is shown, rounded up to a
// half-octave bucket, so a scale tween rasterises only a handful of times; a cached bucket up to twice
// the needed size is reused rather than rasterising a smaller one. A size asked for during half a second
// gets a raster of exactly that size (sharp, and copied unscaled), after which it costs nothing.
// PNGs are loaded once at their own size. Least recently used buckets are dropped past a memory budget.
class SpriteCache {
public:
    static constexpr std::size_t kDefaultBudgetBytes = 128u * 1024u * 1024u;

    SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir, RenderStats& stats);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    SpriteTexture Get(std::string_view name, int pixelWidth, int pixelHeight, bool silhouette = false);
    Vec2 AuthoredSize(std::string_view name);

    // Frame bookkeeping: the budget is enforced here, never in the middle of a frame.
    void EndFrame(std::int64_t frame);
    void SetBudgetBytes(std::size_t bytes) { m_BudgetBytes = bytes; }
    std::size_t TextureBytes() const { return m_TextureBytes; }

private:
    enum class Kind { Svg, Png, Missing };
    struct Bucket {
        int step = 0;
        SDL_Texture* texture = nullptr;
        SDL_Texture* silhouette = nullptr;
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
    };
    struct Entry {
        Kind kind = Kind::Missing;
        std::string bytes;
        Vec2 authoredSize{100.0f, 100.0f};
        std::vector<Bucket> buckets;
        // The size asked for in consecutive frames, and for how many.
        int streakWidth = 0;
        int streakHeight = 0;
        int streakFrames = 0;
        std::int64_t streakFrame = -2;
    };

    Entry& Find(std::string_view name);
    Entry Load(std::string_view name);
    static int StepFor(const Entry& entry, int pixelWidth, int pixelHeight);
    Bucket* Exact(Entry& entry, int pixelWidth, int pixelHeight);
    Bucket* Choose(Entry& entry, int step);
    // A raster of the step's scale, or of width x height when given (0 x 0 before the size is known).
    Bucket& Rasterise(Entry& entry, int step, int width, int height);
    SDL_Surface* Decode(const Entry& entry, int width, int height);
    SDL_Texture* Upload(SDL_Surface* surface);
    SDL_Texture* MakeSilhouette(const Entry& entry, const Bucket& bucket);
    SDL_Texture* Placeholder();
    void Release(Bucket& bucket);

    SDL_Renderer* m_Renderer;
    std::filesystem::path m_SpritesDir;
    RenderStats& m_Stats;
    std::map<std::string, Entry, std::less<>> m_Entries;
    SDL_Texture* m_Placeholder = nullptr;
    std::size_t m_TextureBytes = 0;
    std::size_t m_BudgetBytes = kDefaultBudgetBytes;
    std::int64_t m_Frame = 0;
};

}  // namespace engine
