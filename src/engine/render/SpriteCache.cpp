#include "engine/render/SpriteCache.h"

#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr int kMinPixels = 8;
constexpr int kMaxPixels = 4096;
// Reuse a cached bucket up to this many half-octave steps larger than needed (2 = twice the size).
constexpr int kReuseSteps = 2;
// Frames a sprite must be asked for at one size before it gets a raster of exactly that size.
constexpr int kStableFrames = 30;
constexpr int kExactStep = 1000;

float StepScale(int step) {
    return std::exp2(static_cast<float>(step) * 0.5f);
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::size_t TextureSize(int w, int h) {
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir, RenderStats& stats)
    : m_Renderer(renderer), m_SpritesDir(std::move(spritesDir)), m_Stats(stats) {}

SpriteCache::~SpriteCache() {
    for (auto& [name, entry] : m_Entries)
        for (auto& bucket : entry.buckets) Release(bucket);
    if (m_Placeholder) SDL_DestroyTexture(m_Placeholder);
}

SpriteTexture SpriteCache::Get(std::string_view name, int pixelWidth, int pixelHeight, bool silhouette) {
    Entry& entry = Find(name);
    if (entry.kind == Kind::Missing) return {{Placeholder(), 16, 16}, entry.authoredSize, true};
    Bucket* bucket = entry.kind == Kind::Svg ? Exact(entry, pixelWidth, pixelHeight) : nullptr;
    if (!bucket) {
        const int step = entry.kind == Kind::Svg ? StepFor(entry, pixelWidth, pixelHeight) : 0;
        bucket = Choose(entry, step);
        if (!bucket) bucket = &Rasterise(entry, step, 0, 0);
    }
    bucket->lastUsed = m_Frame;
    if (silhouette && !bucket->silhouette) bucket->silhouette = MakeSilhouette(entry, *bucket);
    SDL_Texture* texture = silhouette ? bucket->silhouette : bucket->texture;
    if (!texture) return {{Placeholder(), 16, 16}, entry.authoredSize, true};
    return {{texture, bucket->width, bucket->height}, entry.authoredSize, false};
}

int SpriteCache::StepFor(const Entry& entry, int pixelWidth, int pixelHeight) {
    const float wanted = std::max(static_cast<float>(pixelWidth) / entry.authoredSize.x,
                                  static_cast<float>(pixelHeight) / entry.authoredSize.y);
    const float largest = std::max(entry.authoredSize.x, entry.authoredSize.y);
    const float scale = std::clamp(wanted, kMinPixels / largest, kMaxPixels / largest);
    return static_cast<int>(std::ceil(2.0f * std::log2(scale) - 1e-3f));
}

SpriteCache::Bucket* SpriteCache::Exact(Entry& entry, int pixelWidth, int pixelHeight) {
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    for (auto& bucket : entry.buckets)
        if (bucket.texture && near(bucket.width, pixelWidth) && near(bucket.height, pixelHeight))
            return &bucket;
    // A size asked for frame after frame gets a raster of its own: sharper than a scaled bucket, and an
    // unscaled copy is much cheaper for the software renderer. Sizes that keep changing (a scale tween)
    // stay on the buckets.
    const bool sameSize = near(entry.streakWidth, pixelWidth) && near(entry.streakHeight, pixelHeight);
    if (!sameSize || entry.streakFrame + 1 < m_Frame) {
        entry.streakWidth = pixelWidth;
        entry.streakHeight = pixelHeight;
        entry.streakFrames = 0;
    } else if (entry.streakFrame != m_Frame) {
        ++entry.streakFrames;
    }
    entry.streakFrame = m_Frame;
    if (entry.streakFrames < kStableFrames || pixelWidth < kMinPixels || pixelHeight < kMinPixels ||
        pixelWidth > kMaxPixels || pixelHeight > kMaxPixels)
        return nullptr;
    entry.streakFrames = 0;
    Bucket& exact = Rasterise(entry, kExactStep, pixelWidth, pixelHeight);
    return exact.texture ? &exact : nullptr;
}

Vec2 SpriteCache::AuthoredSize(std::string_view name) {
    return Find(name).authoredSize;
}

SpriteCache::Entry& SpriteCache::Find(std::string_view name) {
    auto it = m_Entries.find(name);
    if (it == m_Entries.end()) it = m_Entries.emplace(std::string(name), Load(name)).first;
    return it->second;
}

SpriteCache::Entry SpriteCache::Load(std::string_view name) {
    Entry entry;
    const std::filesystem::path base = m_SpritesDir / std::string(name);
    const bool hasExtension =
        base.has_extension() && (base.extension() == ".svg" || base.extension() == ".png");
    std::filesystem::path path;
    for (const char* extension : {".svg", ".png"}) {
        std::filesystem::path candidate =
            hasExtension ? base : std::filesystem::path(base.string() + extension);
        if (ReadFile(candidate, entry.bytes)) {
            path = candidate;
            break;
        }
        if (hasExtension) break;
    }
    if (path.empty()) {
        spdlog::warn("Sprite \"{}\" not found in {}; drawing a placeholder", name, m_SpritesDir.string());
        return entry;
    }
    entry.kind = path.extension() == ".png" ? Kind::Png : Kind::Svg;
    // The natural-size raster gives the authored size and is the bucket most frames use.
    Bucket& natural = Rasterise(entry, 0, 0, 0);
    if (!natural.texture) {
        spdlog::warn("Sprite \"{}\" could not be decoded: {}", path.string(), IMG_GetError());
        entry.buckets.clear();
        entry.kind = Kind::Missing;
        return entry;
    }
    entry.authoredSize = {static_cast<float>(natural.width), static_cast<float>(natural.height)};
    return entry;
}

SpriteCache::Bucket* SpriteCache::Choose(Entry& entry, int step) {
    Bucket* best = nullptr;
    for (auto& bucket : entry.buckets) {
        if (!bucket.texture || bucket.step == kExactStep) continue;
        if (entry.kind == Kind::Png) return &bucket;
        if (bucket.step >= step && bucket.step <= step + kReuseSteps && (!best || bucket.step < best->step))
            best = &bucket;
    }
    return best;
}

SpriteCache::Bucket& SpriteCache::Rasterise(Entry& entry, int step, int width, int height) {
    Bucket bucket;
    bucket.step = step;
    bucket.lastUsed = m_Frame;
    if (width == 0 && !entry.buckets.empty() && entry.kind == Kind::Svg) {
        const float scale = StepScale(step);
        width = std::max(1, static_cast<int>(std::ceil(entry.authoredSize.x * scale)));
        height = std::max(1, static_cast<int>(std::ceil(entry.authoredSize.y * scale)));
    }
    if (SDL_Surface* surface = Decode(entry, width, height)) {
        bucket.width = surface->w;
        bucket.height = surface->h;
        bucket.texture = Upload(surface);
        SDL_FreeSurface(surface);
    }
    entry.buckets.push_back(bucket);
    return entry.buckets.back();
}

SDL_Surface* SpriteCache::Decode(const Entry& entry, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(entry.bytes.data(), static_cast<int>(entry.bytes.size()));
    if (!rw) return nullptr;
    ++m_Stats.rasterisations;
    // 0 x 0 is the SVG's own size (the first load, before the authored size is known).
    SDL_Surface* surface =
        entry.kind == Kind::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

SDL_Texture* SpriteCache::Upload(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
    if (!texture) {
        spdlog::warn("Sprite texture could not be created: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    m_TextureBytes += TextureSize(surface->w, surface->h);
    return texture;
}

SDL_Texture* SpriteCache::MakeSilhouette(const Entry& entry, const Bucket& bucket) {
    SDL_Surface* decoded = Decode(entry, bucket.width, bucket.height);
    if (!decoded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return nullptr;
    // RGBA32 is R,G,B,A bytes in memory on every platform: whiten colour, keep coverage.
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
    }
    SDL_Texture* texture = Upload(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

SDL_Texture* SpriteCache::Placeholder() {
    if (m_Placeholder) return m_Placeholder;
    constexpr int kSize = 16;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    for (int y = 0; y < kSize; ++y) {
        auto* row = static_cast<Uint32*>(surface->pixels) + y * surface->pitch / 4;
        for (int x = 0; x < kSize; ++x) {
            const bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
            row[x] = SDL_MapRGBA(surface->format, magenta ? 255 : 0, 0, magenta ? 255 : 0, 255);
        }
    }
    m_Placeholder = SDL_CreateTextureFromSurface(m_Renderer, surface);
    SDL_FreeSurface(surface);
    if (m_Placeholder) SDL_SetTextureScaleMode(m_Placeholder, SDL_ScaleModeNearest);
    return m_Placeholder;
}

void SpriteCache::Release(Bucket& bucket) {
    for (SDL_Texture** texture : {&bucket.texture, &bucket.silhouette}) {
        if (!*texture) continue;
        SDL_DestroyTexture(*texture);
        m_TextureBytes -= std::min(m_TextureBytes, TextureSize(bucket.width, bucket.height));
        *texture = nullptr;
    }
}

void SpriteCache::EndFrame(std::int64_t frame) {
    m_Frame = frame + 1;
    while (m_TextureBytes > m_BudgetBytes) {
        Entry* oldestEntry = nullptr;
        std::size_t oldestIndex = 0;
        for (auto& [name, entry] : m_Entries)
            for (std::size_t i = 0; i < entry.buckets.size(); ++i) {
                const Bucket& b = entry.buckets[i];
                if (b.lastUsed >= frame) continue;
                if (!oldestEntry || b.lastUsed < oldestEntry->buckets[oldestIndex].lastUsed) {
                    oldestEntry = &entry;
                    oldestIndex = i;
                }
            }
        if (!oldestEntry) return;  // everything left was used this frame
        Release(oldestEntry->buckets[oldestIndex]);
        oldestEntry->buckets.erase(oldestEntry->buckets.begin() + static_cast<std::ptrdiff_t>(oldestIndex));
    }
}

}  // namespace engine
