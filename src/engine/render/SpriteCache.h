#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RasterCache.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class TexturePool;
class WorkerPool;

// Sprite textures by name and size. An SVG that declares its size is first rasterised at exactly the size
// shown; after that, at the scale it is shown rounded up to a half-octave bucket, so a scale tween
// rasterises only a handful of times (one growing or shrinking within its own size and an eighth of it is
// drawn from its own-size raster, scaled down, and rasterises that once); a cached bucket up to twice
// the needed size is reused rather than rasterising a smaller one. A size asked for during half a second
// gets a raster of its own (sharp, and copied unscaled when it has the sprite's proportions; a stretched
// request gets the smallest raster of the sprite's proportions that covers it), after which it costs
// nothing. PNGs are loaded once at their own size. Least recently used buckets are dropped past a
// memory budget.
//
// With a disk cache (SetDiskCache), SVG rasters are looked up there before rasterising, and new ones are
// written there by a worker, so the next run loads them.
//
// While deferring (the renderer's drawing passes), a request that needs a raster made is queued instead
// of served: Get answers with no texture and NeedsRedraw() turns true, unless another raster of the
// sprite is near enough the size (no less than half of it) to stand in, drawn scaled while the needed
// one is made in the background like a steady size's. A steady size's own raster is
// queued too, but that request is still served from a bucket. ResolveDeferred then makes everything
// the pass waits for at once, on worker threads where it can (SVG rasterising and disk reads; textures
// are created on the calling thread), and the pass is drawn again. A steady size's raster is not waited
// for: a worker makes it while frames go on drawing from the bucket, and EndFrame uploads at most
// kUploadsPerFrame finished ones a frame, and kUploadBytesPerFrame of their pixels (a large one in bands
// over a few frames) (one still unfinished after kLateFrames is waited for).
class SpriteCache {
public:
    static constexpr std::size_t kDefaultBudgetBytes = 128u * 1024u * 1024u;
    // With a disk cache, rasters not drawn for this many frames are let go (a closed popup's art, a
    // size a tween passed through): drawing them again is a load from the disk, not a rasterisation.
    static constexpr std::int64_t kIdleFrames = 300;
    // Big rasters (a background, a panel, a boss) go after a second: the last level's background and a
    // closed popup's panel were megabytes held for nothing, and one of them is one disk load to get back.
    static constexpr std::size_t kLargeRasterBytes = 512u * 1024u;
    static constexpr std::int64_t kLargeIdleFrames = 60;
    // A tween's rasters (a step's, or the sprite's own made for one) go sooner still: an effect's burst
    // grown past its own size held megabytes for seconds after it faded, and is loaded again when next
    // played whatever the wait.
    static constexpr std::int64_t kTweenIdleFrames = 20;
    // How often the idle rules are applied.
    static constexpr std::int64_t kIdleCheckFrames = 10;
    // A raster not drawn for this many frames while another size of the same sprite is drawn goes,
    // disk cache or not: the natural-size raster once the size shown has its own, a size a tween passed.
    static constexpr std::int64_t kSupersededFrames = 60;
    // Steady-size rasters made in the background and uploaded in one frame at most.
    static constexpr int kUploadsPerFrame = 2;
    // Pixel bytes of background rasters handed to the GPU in one frame at most: a large raster goes up
    // in bands over a few frames (its texture drawn only once whole) rather than in one slow frame.
    static constexpr std::size_t kUploadBytesPerFrame = 512u * 1024u;
    // Frames a background raster may take before the frame waits for it.
    static constexpr std::int64_t kLateFrames = 20;
    // Background job records kept for reuse.
    static constexpr std::size_t kBackgroundRecords = 64;
    static constexpr std::size_t kInitialBackgroundRecords = 8;

    // `workers` make the rasters a frame waits for and write new ones to the disk cache.
    // Textures it lets go of go to `pool`, and new ones are taken from there when one fits.
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir, RenderStats& stats,
                WorkerPool& workers, TexturePool& pool);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    SpriteTexture Get(std::string_view name, int pixelWidth, int pixelHeight, bool silhouette = false);
    // The SVG's own size in pixels; 100 x 100 while its first raster is still queued, or when missing.
    Vec2 AuthoredSize(std::string_view name);

    // The sprite's file changed on disk: its rasters are dropped and the next draw makes them from the
    // new file. A file that is gone or does not decode keeps the old rasters; false then, with the reason.
    // A sprite never drawn has nothing to drop (true). Call between frames, not during a pass.
    bool Reload(std::string_view name, std::string& error);

    // Rasters persist between runs there; null turns that off. Not owned.
    void SetDiskCache(RasterCache* cache) { m_Disk = cache; }

    void SetDeferring(bool deferring) { m_Deferring = deferring; }
    // Off (window renderers): while deferring, a sprite with nothing to stand in for it is made in the
    // background too, and drawn as nothing (Awaited) until it is up, rather than the pass waiting for it.
    // A flash silhouette and the first raster of a sprite of unknown size are still waited for.
    void SetWaitForRasters(bool wait) { m_WaitForRasters = wait; }
    // The texture drawn for a sprite being made in the background: drawing it draws nothing.
    bool IsAwaited(const SDL_Texture* texture) const { return texture && texture == m_Awaited; }
    bool NeedsRedraw() const { return m_NeedsRedraw; }
    // Makes and uploads every queued raster; true when a request of the pass waited for one.
    bool ResolveDeferred();

    // Frame bookkeeping: the budget is enforced here, never in the middle of a frame.
    void EndFrame(std::int64_t frame);
    void SetBudgetBytes(std::size_t bytes) { m_BudgetBytes = bytes; }
    std::size_t TextureBytes() const { return m_TextureBytes; }

private:
    enum class Kind { Svg, Png, Missing };
    struct Bucket {
        int step = 0;
        // The size asked for: 0 x 0 for the SVG's own size, else a step's size or a steady request.
        int requestWidth = 0;
        int requestHeight = 0;
        SDL_Texture* texture = nullptr;
        SDL_Texture* silhouette = nullptr;
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
    };
    struct Entry {
        // The map's key.
        const std::string* name = nullptr;
        Kind kind = Kind::Missing;
        std::string path;
        std::string bytes;
        std::uint64_t sourceBytes = 0;
        std::int64_t sourceModified = 0;
        Vec2 authoredSize{100.0f, 100.0f};
        // The SVG states its size in whole pixels: no raster is needed to learn it.
        bool sizeDeclared = false;
        // The first raster, which gives the authored size, is queued.
        bool naturalPending = false;
        std::vector<Bucket> buckets;
        // The size asked for in consecutive frames, and for how many.
        int streakWidth = 0;
        int streakHeight = 0;
        int streakFrames = 0;
        std::int64_t streakFrame = -2;
        // Whether the size changed since the last frame, as of this frame's first request.
        std::int64_t motionFrame = -2;
        bool inMotion = false;
    };
    // A raster to make: a bucket's, or the silhouette of an existing bucket.
    struct Job {
        Entry* entry = nullptr;
        int step = 0;
        int requestWidth = 0;
        int requestHeight = 0;
        bool natural = false;
        // The bucket to whiten; -1 for a bucket raster.
        int silhouetteOf = -1;
        // The pass that queued it waits for it.
        bool blocking = true;
        // Results.
        SDL_Surface* surface = nullptr;
        // The surface's texture while it goes up in bands, and the rows up so far.
        SDL_Texture* texture = nullptr;
        int rowsUploaded = 0;
        bool fromDisk = false;
        bool decoded = false;
        std::string error;
    };
    struct Size {
        int width = 0;
        int height = 0;
    };
    // A job a worker runs while frames go on; `done` is set by the worker once `job` holds its result.
    struct Background {
        Job job;
        std::int64_t posted = 0;
        std::atomic<bool> done{false};
    };

    Entry& Find(std::string_view name);
    void Open(Entry& entry);
    static int StepFor(const Entry& entry, int pixelWidth, int pixelHeight);
    static Size StepSize(const Entry& entry, int step);
    static Size ExactRequest(const Entry& entry, int pixelWidth, int pixelHeight);
    // The bucket serving the request; null while the one it needs is queued.
    Bucket* BucketFor(Entry& entry, int pixelWidth, int pixelHeight);
    Bucket* Exact(Entry& entry, int pixelWidth, int pixelHeight);
    // A changing size within reach of the sprite's own raster, and the raster that serves it.
    static bool InMotionRange(const Entry& entry, int pixelWidth, int pixelHeight);
    Bucket* InMotion(Entry& entry, int pixelWidth, int pixelHeight);
    Bucket* Choose(Entry& entry, int step, int pixelWidth, int pixelHeight);
    // Makes the raster, or inside a frame has it made in the background while a stand-in is drawn.
    Bucket* MakeOrStandIn(Entry& entry, Job job, int pixelWidth, int pixelHeight);
    // An existing raster near enough the size to be drawn while the one it needs is made; null if none.
    static Bucket* StandIn(Entry& entry, int pixelWidth, int pixelHeight);
    // False while queued, or when it could not be made.
    bool MakeSilhouette(Entry& entry, const Bucket& bucket);
    static Job JobFor(Entry& entry, int step, Size request);
    SpriteTexture Pending(const Entry& entry) const;
    SpriteTexture Checker(const Entry& entry);

    // Makes the raster now, or queues it while deferring; null when queued (or, for a silhouette, failed).
    Bucket* Make(Job job);
    void Queue(const Job& job);
    bool InBackground(const Job& job) const;
    // A raster of the entry is being made in the background or queued to be.
    bool Awaiting(const Entry& entry) const;
    void StartBackground(const Job& job);
    // Uploads finished background rasters within the frame's budget, and late ones whatever the budget.
    void ApplyBackground();
    // Hands the next rows of a finished raster to its texture within `budget` bytes, which it lowers;
    // true once the whole raster is up (or it could not go up in bands, and Apply uploads it whole).
    bool UploadBand(Job& job, std::size_t& budget);
    void Recycle(std::unique_ptr<Background> background);
    void Wait(const Background& background);
    void WaitForBackground();
    // Thread-safe: reads only the entry's source and the disk cache.
    void Produce(Job& job) const;
    Bucket* Apply(Job& job);
    void StoreOrFree(const Job& job, SDL_Surface* surface);
    RasterKey KeyFor(const Entry& entry, int requestWidth, int requestHeight) const;

    static SDL_Surface* Decode(const Entry& entry, int width, int height, std::string& error);
    // The root element's width and height when both are whole numbers of pixels (what the SVG loader
    // rasterises at its own size); none otherwise, and the first raster tells.
    static std::optional<Vec2> DeclaredSize(std::string_view svg);
    // The first raster of the sprite failed: it is drawn as the checker from now on.
    void MarkUndecodable(Entry& entry, const Job& job);
    static SDL_Surface* Whitened(SDL_Surface* surface);
    // The surface's texture: `uploaded` when its bands went up already, else made now (a pooled one of
    // its size written over when there is one).
    SDL_Texture* Upload(SDL_Surface* surface, TextureKind kind, SDL_Texture* uploaded = nullptr);
    SDL_Texture* Placeholder();
    SpriteTexture Awaited(const Entry& entry);
    void Release(Bucket& bucket);
    void ReleaseIdle(std::int64_t frame);
    void ReleaseSuperseded(std::int64_t frame);

    SDL_Renderer* m_Renderer;
    std::filesystem::path m_SpritesDir;
    RenderStats& m_Stats;
    std::map<std::string, Entry, std::less<>> m_Entries;
    SDL_Texture* m_Placeholder = nullptr;
    // Transparent, 1 x 1.
    SDL_Texture* m_Awaited = nullptr;
    bool m_WaitForRasters = true;
    // A texture not taken from the pool was made by this frame's uploads.
    bool m_FreshThisFrame = false;
    std::size_t m_TextureBytes = 0;
    std::size_t m_BudgetBytes = kDefaultBudgetBytes;
    std::int64_t m_Frame = 0;
    WorkerPool& m_Workers;
    TexturePool& m_Textures;
    RasterCache* m_Disk = nullptr;
    std::uint32_t m_Producer;
    std::vector<Job> m_Deferred;
    // Owned here, pointed at by the worker running each; a job's address stays put while it runs.
    std::vector<std::unique_ptr<Background>> m_Background;
    std::vector<std::unique_ptr<Background>> m_FreeBackground;
    // A worker sets a job's `done` under this, after which it touches the job no more.
    std::mutex m_BackgroundMutex;
    std::condition_variable m_BackgroundDone;
    bool m_Deferring = false;
    bool m_NeedsRedraw = false;
};

}  // namespace engine
