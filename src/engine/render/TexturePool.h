#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

// Textures let go of by the caches, kept a few seconds for a raster of the same size to take over.
//
// With a software GL driver a texture's pixels are fresh pages of the C heap: making a 2 MB texture
// faults in and clears every page (about a millisecond), destroying one unmaps them (a few hundred
// microseconds). Effects that come back every few seconds and each level's full-screen background are
// the same sizes again and again, so a texture taken from here only has its pixels written. What is not
// taken goes after kKeepFrames, or past kMaxBytes, one texture a frame, so that a sweep releasing many
// at once does not destroy them all in one frame. Small textures cost little either way and are
// destroyed at once.
//
// Pooled textures are accounted as TextureKind::Reusable until taken or destroyed.
class TexturePool {
public:
    // Smaller textures come from the heap's reused blocks: nothing to gain.
    static constexpr std::size_t kMinBytes = 128u * 1024u;
    static constexpr std::size_t kMaxBytes = 4u * 1024u * 1024u;
    static constexpr std::int64_t kKeepFrames = 300;
    static constexpr std::size_t kCapacity = 32;

    TexturePool(SDL_Renderer* renderer, RenderStats& stats);
    // Destroys what is kept: the renderer must still exist.
    ~TexturePool();
    TexturePool(const TexturePool&) = delete;
    TexturePool& operator=(const TexturePool&) = delete;

    // A kept texture of exactly that format and size (its old pixels still in it), or null.
    SDL_Texture* Take(Uint32 format, int width, int height);
    bool Has(Uint32 format, int width, int height) const;
    // A static texture of the surface's size and format to write pixels into: a kept one, else a new one.
    SDL_Texture* Blank(const SDL_Surface& surface);
    // The surface's pixels in a texture: a kept one written over when one fits, else a new one (SDL's
    // conversion for formats other than the 32-bit ones). Null when it cannot be made.
    SDL_Texture* Make(SDL_Surface& surface);
    // Instead of SDL_DestroyTexture: the texture of `kind` is no longer used. Accounted here from now on.
    void Give(SDL_Texture* texture, TextureKind kind, int width, int height);
    // Destroys at most one texture kept too long (or past the byte cap). `frame` is the renderer's.
    void EndFrame(std::int64_t frame);

    std::size_t Count() const { return m_Kept.size(); }
    std::size_t Bytes() const { return m_Bytes; }

private:
    struct Kept {
        SDL_Texture* texture = nullptr;
        Uint32 format = 0;
        int width = 0;
        int height = 0;
        std::int64_t since = 0;
    };

    static std::size_t BytesOf(int width, int height);
    void Destroy(std::size_t index);

    SDL_Renderer* m_Renderer;
    RenderStats& m_Stats;
    // Oldest first.
    std::vector<Kept> m_Kept;
    std::size_t m_Bytes = 0;
    std::int64_t m_Frame = 0;
};

}  // namespace engine
