/*
 * Recycles static textures through a small vector searched linearly for an exact format and size.
 * Give appends a released texture, Take and Blank pull a match out, and Make writes a surface's
 * pixels into what Blank returns. EndFrame stores the frame number that Give stamps on entries, so
 * ages depend on it being called regularly. The byte total and the Reusable statistics change with
 * the vector at each entry and exit.
 */
#include "engine/render/TexturePool.h"

namespace engine {

TexturePool::TexturePool(SDL_Renderer* renderer, RenderStats& stats) : m_Renderer(renderer), m_Stats(stats) {
    m_Kept.reserve(kCapacity);
}

TexturePool::~TexturePool() {
    while (!m_Kept.empty()) Destroy(m_Kept.size() - 1);
}

std::size_t TexturePool::BytesOf(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
}

bool TexturePool::Has(Uint32 format, int width, int height) const {
    for (const Kept& kept : m_Kept)
        if (kept.format == format && kept.width == width && kept.height == height) return true;
    return false;
}

SDL_Texture* TexturePool::Take(Uint32 format, int width, int height) {
    for (std::size_t i = 0; i < m_Kept.size(); ++i) {
        const Kept& kept = m_Kept[i];
        if (kept.format != format || kept.width != width || kept.height != height) continue;
        SDL_Texture* texture = kept.texture;
        m_Stats.ForgetTexture(TextureKind::Reusable, width, height);
        m_Bytes -= BytesOf(width, height);
        m_Kept.erase(m_Kept.begin() + static_cast<std::ptrdiff_t>(i));
        return texture;
    }
    return nullptr;
}

SDL_Texture* TexturePool::Blank(const SDL_Surface& surface) {
    if (SDL_Texture* kept = Take(surface.format->format, surface.w, surface.h)) return kept;
    return SDL_CreateTexture(m_Renderer, surface.format->format, SDL_TEXTUREACCESS_STATIC, surface.w,
                             surface.h);
}

SDL_Texture* TexturePool::Make(SDL_Surface& surface) {
    const Uint32 format = surface.format->format;
    // SDL_UpdateTexture copies raw bytes, so a colour key would be lost; those surfaces take SDL's
    // converting path below.
    const bool plain = (format == SDL_PIXELFORMAT_RGBA32 || format == SDL_PIXELFORMAT_ARGB8888) &&
                       !SDL_HasColorKey(&surface);
    if (plain)
        if (SDL_Texture* texture = Blank(surface)) {
            if (SDL_UpdateTexture(texture, nullptr, surface.pixels, surface.pitch) == 0) return texture;
            // Blank's texture is already out of the pool and its accounting, so no statistics call
            // belongs here.
            SDL_DestroyTexture(texture);
        }
    return SDL_CreateTextureFromSurface(m_Renderer, &surface);
}

void TexturePool::Give(SDL_Texture* texture, TextureKind kind, int width, int height) {
    if (!texture) return;
    Uint32 format = 0;
    int access = 0;
    const bool known = SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) == 0;
    // The size limit is inclusive: 128 x 256 is 131072 bytes and is kept, 181 x 181 is 131044 and
    // is destroyed.
    if (!known || access != SDL_TEXTUREACCESS_STATIC || BytesOf(width, height) < kMinBytes) {
        m_Stats.RemoveTexture(kind, width, height);
        SDL_DestroyTexture(texture);
        return;
    }
    m_Stats.ForgetTexture(kind, width, height);
    if (m_Kept.size() == kCapacity) Destroy(0);
    m_Kept.push_back({texture, format, width, height, m_Frame});
    m_Bytes += BytesOf(width, height);
    m_Stats.KeepTexture(TextureKind::Reusable, width, height);
}

void TexturePool::EndFrame(std::int64_t frame) {
    m_Frame = frame;
    if (m_Kept.empty()) return;
    // The front is the oldest, so checking it suffices: stamped at 100, it stays through frame 400
    // and goes at 401.
    if (m_Bytes > kMaxBytes || frame - m_Kept.front().since > kKeepFrames) Destroy(0);
}

void TexturePool::Destroy(std::size_t index) {
    // A copy, because the erase would leave a reference pointing at another entry.
    const Kept kept = m_Kept[index];
    m_Kept.erase(m_Kept.begin() + static_cast<std::ptrdiff_t>(index));
    m_Bytes -= BytesOf(kept.width, kept.height);
    m_Stats.RemoveTexture(TextureKind::Reusable, kept.width, kept.height);
    SDL_DestroyTexture(kept.texture);
}

}  // namespace engine
