#include "engine/render/SpriteCache.h"

#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/render/SvgRaster.h"
#include "engine/render/TexturePool.h"
#include "engine/render/WorkerPool.h"

namespace engine {

namespace {

// A finished raster on its way to the disk cache; kept inline in the worker's queue.
struct DiskWrite {
    RasterCache* disk;
    RasterKey key;
    SDL_Surface* surface;

    void operator()() const {
        disk->Store(key, *surface);
        SDL_FreeSurface(surface);
    }
};
static_assert(WorkerPool::Job::FitsInline<DiskWrite>());

constexpr int kMinPixels = 8;
constexpr int kMaxPixels = 4096;
// Reuse a cached bucket up to this many half-octave steps larger than needed (2 = twice the size).
constexpr int kReuseSteps = 2;
// Frames a sprite must be asked for at one size before it gets a raster of exactly that size.
constexpr int kStableFrames = 30;
// Frames a size that stopped changing is still served as one in motion.
constexpr int kSettlingFrames = 10;
constexpr int kExactStep = 1000;
constexpr float kHalfOctave = 0.70710678f;
// A raster stands in for a size it has to be enlarged to by at most this much (1 / 0.5).
constexpr float kStandInScale = 0.5f;
// A size in motion is drawn from a raster at most this many times larger.
constexpr float kMotionMinification = 8.0f;
// ... and from a raster no smaller than this share of it (enlarged by 1.25 at most).
constexpr float kMotionEnlargement = 0.8f;

float StepScale(int step) {
    return std::exp2(static_cast<float>(step) * 0.5f);
}

std::size_t TextureSize(int w, int h) {
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
}

bool Near(int a, int b) {
    return std::abs(a - b) <= 1;
}

int CeilPixels(float pixels) {
    return std::max(1, static_cast<int>(std::ceil(pixels - 1e-3f)));
}

std::int64_t ModifiedNanoseconds(const std::filesystem::path& path) {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return 0;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir, RenderStats& stats,
                         WorkerPool& workers, TexturePool& pool)
    : m_Renderer(renderer),
      m_SpritesDir(std::move(spritesDir)),
      m_Stats(stats),
      m_Workers(workers),
      m_Textures(pool),
      m_Producer(RasterCache::Producer(*IMG_Linked_Version())) {
    m_Deferred.reserve(64);
    m_Background.reserve(kBackgroundRecords);
    m_FreeBackground.reserve(kBackgroundRecords);
    // A few made now: the first steady sizes of a run allocate no record either.
    for (std::size_t i = 0; i < kInitialBackgroundRecords; ++i)
        m_FreeBackground.push_back(std::make_unique<Background>());
}

SpriteCache::~SpriteCache() {
    WaitForBackground();
    // Queued disk writes name their sprite by the entry's key: they finish before the entries go.
    m_Workers.Drain();
    for (const auto& background : m_Background) {
        SDL_FreeSurface(background->job.surface);
        if (background->job.texture) SDL_DestroyTexture(background->job.texture);
    }
    for (Job& job : m_Deferred) SDL_FreeSurface(job.surface);
    for (auto& [name, entry] : m_Entries)
        for (auto& bucket : entry.buckets) Release(bucket);
    if (m_Placeholder) {
        SDL_DestroyTexture(m_Placeholder);
        m_Stats.RemoveTexture(TextureKind::Placeholder, 16, 16);
    }
    if (m_Awaited) {
        SDL_DestroyTexture(m_Awaited);
        m_Stats.RemoveTexture(TextureKind::Placeholder, 1, 1);
    }
}

SpriteTexture SpriteCache::Get(std::string_view name, int pixelWidth, int pixelHeight, bool silhouette) {
    // Anything left queued outside a drawing pass is made now rather than waited on forever.
    if (!m_Deferring && !m_Deferred.empty()) ResolveDeferred();
    Entry& entry = Find(name);
    if (entry.kind == Kind::Missing) return Checker(entry);
    if (entry.naturalPending) return Pending(entry);
    Bucket* bucket = BucketFor(entry, pixelWidth, pixelHeight);
    // Queued: the pass is drawn again (and draws nothing meanwhile), or it is made in the background.
    if (!bucket) return m_NeedsRedraw || !m_Deferring ? Pending(entry) : Awaited(entry);
    bucket->lastUsed = m_Frame;
    if (silhouette && !bucket->silhouette && bucket->texture && !MakeSilhouette(entry, *bucket))
        return m_NeedsRedraw ? Pending(entry) : Checker(entry);
    SDL_Texture* texture = silhouette ? bucket->silhouette : bucket->texture;
    if (!texture) return Checker(entry);
    return {{texture, bucket->width, bucket->height}, entry.authoredSize, false};
}

SpriteCache::Bucket* SpriteCache::BucketFor(Entry& entry, int pixelWidth, int pixelHeight) {
    if (entry.kind == Kind::Svg && entry.motionFrame != m_Frame) {
        // In motion: asked for in the last frame, at another size than now (first request of the frame).
        const Size want = ExactRequest(entry, pixelWidth, pixelHeight);
        entry.motionFrame = m_Frame;
        entry.inMotion = entry.streakFrame == m_Frame - 1 &&
                         !(Near(entry.streakWidth, want.width) && Near(entry.streakHeight, want.height));
    }
    if (entry.kind == Kind::Svg)
        if (Bucket* exact = Exact(entry, pixelWidth, pixelHeight)) return exact;
    const int step = entry.kind == Kind::Svg ? StepFor(entry, pixelWidth, pixelHeight) : 0;
    // While the size keeps changing (a scale tween), a raster half an octave short of it will do: the
    // motion hides the softness, and a growing tween makes every other step's raster only. A size that
    // has only just stopped changing (the slow end of an eased tween, often a fading effect) is still
    // served so for a few frames, rather than making the next step for them.
    const bool settling =
        entry.kind == Kind::Svg && entry.streakFrames < kSettlingFrames && entry.streakFrame == m_Frame;
    if (entry.inMotion && InMotionRange(entry, pixelWidth, pixelHeight))
        return InMotion(entry, pixelWidth, pixelHeight);
    const int shortWidth = static_cast<int>(static_cast<float>(pixelWidth) * kHalfOctave);
    const int shortHeight = static_cast<int>(static_cast<float>(pixelHeight) * kHalfOctave);
    if (settling)
        if (Bucket* bucket = Choose(entry, step - 1, shortWidth, shortHeight)) return bucket;
    if (Bucket* bucket = Choose(entry, step, pixelWidth, pixelHeight)) return bucket;
    // A sprite with nothing rasterised yet (first shown, or shown again after its rasters went) whose
    // size is known is made at the size shown: a steady sprite then needs no other raster.
    if (entry.kind == Kind::Svg && entry.sizeDeclared && entry.buckets.empty()) {
        const Size want = ExactRequest(entry, pixelWidth, pixelHeight);
        if (want.width >= kMinPixels && want.height >= kMinPixels && want.width <= kMaxPixels &&
            want.height <= kMaxPixels)
            return Make(JobFor(entry, kExactStep, want));
    }
    // Changing from frame to frame, the raster made is the one half an octave short: a burst growing
    // past its own size holds half the pixels the full step would.
    const bool growing = entry.kind == Kind::Svg && entry.inMotion;
    const int made = growing ? step - 1 : step;
    return MakeOrStandIn(entry, JobFor(entry, made, StepSize(entry, made)), growing ? shortWidth : pixelWidth,
                         growing ? shortHeight : pixelHeight);
}

SpriteCache::Bucket* SpriteCache::MakeOrStandIn(Entry& entry, Job job, int pixelWidth, int pixelHeight) {
    // Inside a frame, another raster of the sprite near the size stands in while this one is made in
    // the background (a tween reaching its next step, a size shown again after its raster went): the
    // frame waits for neither the rasteriser nor the disk, and the next frames draw the new raster.
    if (m_Deferring && entry.kind == Kind::Svg)
        if (Bucket* standIn = StandIn(entry, pixelWidth, pixelHeight)) {
            job.blocking = false;
            Make(job);
            return standIn;
        }
    return Make(job);
}

SpriteCache::Bucket* SpriteCache::StandIn(Entry& entry, int pixelWidth, int pixelHeight) {
    // The smallest raster covering the size, else the largest at least kStandInScale of it.
    Bucket* covering = nullptr;
    Bucket* largest = nullptr;
    for (auto& bucket : entry.buckets) {
        if (!bucket.texture) continue;
        const int pixels = bucket.width * bucket.height;
        if (bucket.width >= pixelWidth - 1 && bucket.height >= pixelHeight - 1) {
            if (!covering || pixels < covering->width * covering->height) covering = &bucket;
        } else if (!largest || pixels > largest->width * largest->height) {
            largest = &bucket;
        }
    }
    if (covering) return covering;
    if (largest && static_cast<float>(largest->width) >= kStandInScale * static_cast<float>(pixelWidth) &&
        static_cast<float>(largest->height) >= kStandInScale * static_cast<float>(pixelHeight))
        return largest;
    return nullptr;
}

bool SpriteCache::InMotionRange(const Entry& entry, int pixelWidth, int pixelHeight) {
    const Vec2 own = entry.authoredSize;
    return entry.sizeDeclared && static_cast<float>(pixelWidth) <= own.x && static_cast<float>(pixelHeight) <= own.y &&
           static_cast<float>(std::max(pixelWidth, pixelHeight)) * kMotionMinification >= std::max(own.x, own.y);
}

SpriteCache::Bucket* SpriteCache::InMotion(Entry& entry, int pixelWidth, int pixelHeight) {
    // A size in motion up to the sprite's own (an intro growing, a pop-in, a shrink) is drawn from the
    // smallest raster that covers it, scaled down by the GPU, and from the sprite's own size when none
    // does: one raster for the whole tween where a raster every other step made its frames slow.
    // A pop past the size shown steadily (a panel's overshoot, a hit's pulse) is drawn from that size's
    // raster a little enlarged: the sprite's own raster made for it was often twice the pixels shown.
    Bucket* best = nullptr;
    Bucket* near = nullptr;
    for (auto& bucket : entry.buckets) {
        if (!bucket.texture) continue;
        if (bucket.width >= pixelWidth - 1 && bucket.height >= pixelHeight - 1) {
            if (!best || bucket.width * bucket.height < best->width * best->height) best = &bucket;
        } else if (static_cast<float>(bucket.width) >= kMotionEnlargement * static_cast<float>(pixelWidth) &&
                   static_cast<float>(bucket.height) >=
                       kMotionEnlargement * static_cast<float>(pixelHeight) &&
                   (!near || bucket.width * bucket.height > near->width * near->height)) {
            near = &bucket;
        }
    }
    if (best) return best;
    if (near) return near;
    return MakeOrStandIn(entry, JobFor(entry, 0, StepSize(entry, 0)), pixelWidth, pixelHeight);
}

bool SpriteCache::MakeSilhouette(Entry& entry, const Bucket& bucket) {
    Job job = JobFor(entry, bucket.step, {bucket.requestWidth, bucket.requestHeight});
    job.silhouetteOf = static_cast<int>(&bucket - entry.buckets.data());
    return Make(job) != nullptr;
}

SpriteCache::Job SpriteCache::JobFor(Entry& entry, int step, Size request) {
    Job job;
    job.entry = &entry;
    job.step = step;
    job.requestWidth = request.width;
    job.requestHeight = request.height;
    return job;
}

SpriteTexture SpriteCache::Checker(const Entry& entry) {
    return {{Placeholder(), 16, 16}, entry.authoredSize, true};
}

SpriteTexture SpriteCache::Awaited(const Entry& entry) {
    if (!m_Awaited) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            SDL_FillRect(surface, nullptr, 0);
            m_Awaited = SDL_CreateTextureFromSurface(m_Renderer, surface);
            SDL_FreeSurface(surface);
        }
        if (m_Awaited) m_Stats.AddTexture(TextureKind::Placeholder, 1, 1);
    }
    return {{m_Awaited, 1, 1}, entry.authoredSize, false};
}

SpriteTexture SpriteCache::Pending(const Entry& entry) const {
    return {{nullptr, 0, 0}, entry.authoredSize, false};
}

int SpriteCache::StepFor(const Entry& entry, int pixelWidth, int pixelHeight) {
    const float wanted = std::max(static_cast<float>(pixelWidth) / entry.authoredSize.x,
                                  static_cast<float>(pixelHeight) / entry.authoredSize.y);
    const float largest = std::max(entry.authoredSize.x, entry.authoredSize.y);
    const float scale = std::clamp(wanted, kMinPixels / largest, kMaxPixels / largest);
    return static_cast<int>(std::ceil(2.0f * std::log2(scale) - 1e-3f));
}

SpriteCache::Size SpriteCache::StepSize(const Entry& entry, int step) {
    // Step 0 is the SVG's own size, asked for as such so that it finds the natural raster on disk.
    if (step == 0 || entry.kind != Kind::Svg) return {0, 0};
    const float scale = StepScale(step);
    return {std::max(1, static_cast<int>(std::ceil(entry.authoredSize.x * scale))),
            std::max(1, static_cast<int>(std::ceil(entry.authoredSize.y * scale)))};
}

SpriteCache::Size SpriteCache::ExactRequest(const Entry& entry, int pixelWidth, int pixelHeight) {
    // The SVG loader keeps the sprite's proportions. A request that has them (to a pixel) is made as asked;
    // a stretched one becomes the smallest size of the sprite's proportions covering it, so the raster made
    // is the one found again, and it is sharp along the axis that is not squeezed.
    const Vec2 a = entry.authoredSize;
    const float width = static_cast<float>(pixelWidth);
    const float height = static_cast<float>(pixelHeight);
    const float fit = std::min(width / a.x, height / a.y);
    if (Near(CeilPixels(a.x * fit), pixelWidth) && Near(CeilPixels(a.y * fit), pixelHeight))
        return {pixelWidth, pixelHeight};
    const float cover = std::max(width / a.x, height / a.y);
    return {CeilPixels(a.x * cover), CeilPixels(a.y * cover)};
}

SpriteCache::Bucket* SpriteCache::Exact(Entry& entry, int pixelWidth, int pixelHeight) {
    const Size want = ExactRequest(entry, pixelWidth, pixelHeight);
    for (auto& bucket : entry.buckets) {
        if (!bucket.texture) continue;
        const bool asked = bucket.step == kExactStep && Near(bucket.requestWidth, want.width) &&
                           Near(bucket.requestHeight, want.height);
        if (asked || (Near(bucket.width, want.width) && Near(bucket.height, want.height))) return &bucket;
    }
    // A size asked for frame after frame gets a raster of its own: sharper than a scaled bucket, and an
    // unscaled copy is much cheaper for the software renderer. Sizes that keep changing (a scale tween)
    // stay on the buckets.
    const bool sameSize = Near(entry.streakWidth, want.width) && Near(entry.streakHeight, want.height);
    if (!sameSize || entry.streakFrame + 1 < m_Frame) {
        entry.streakWidth = want.width;
        entry.streakHeight = want.height;
        entry.streakFrames = 0;
    } else if (entry.streakFrame != m_Frame) {
        ++entry.streakFrames;
    }
    entry.streakFrame = m_Frame;
    if (entry.streakFrames < kStableFrames || want.width < kMinPixels || want.height < kMinPixels ||
        want.width > kMaxPixels || want.height > kMaxPixels)
        return nullptr;
    entry.streakFrames = 0;
    Job job = JobFor(entry, kExactStep, want);
    // Queued, this frame still draws from a bucket; the raster is used from the next one.
    job.blocking = false;
    Bucket* exact = Make(job);
    return exact && exact->texture ? exact : nullptr;
}

Vec2 SpriteCache::AuthoredSize(std::string_view name) {
    return Find(name).authoredSize;
}

SpriteCache::Entry& SpriteCache::Find(std::string_view name) {
    if (auto it = m_Entries.find(name); it != m_Entries.end()) return it->second;
    auto it = m_Entries.emplace(std::string(name), Entry{}).first;
    Entry& entry = it->second;
    entry.name = &it->first;
    // Room for the sizes a sprite is usually drawn at: a new raster of it allocates nothing later.
    entry.buckets.reserve(4);
    Open(entry);
    if (entry.kind == Kind::Missing) return entry;
    // A declared size is all the first request needs: its raster is made at the size shown.
    if (entry.sizeDeclared) return entry;
    // The natural-size raster gives the authored size.
    Job job = JobFor(entry, 0, {0, 0});
    job.natural = true;
    if (!Make(job)) entry.naturalPending = entry.kind != Kind::Missing;
    return entry;
}

bool SpriteCache::Reload(const std::string_view name, std::string& error) {
    const auto it = m_Entries.find(name);
    if (it == m_Entries.end()) return true;
    // Workers may be reading the entry's source: let them finish, and drop what they made of the old file.
    WaitForBackground();
    std::erase_if(m_Background, [&](std::unique_ptr<Background>& background) {
        if (background->job.entry != &it->second) return false;
        SDL_FreeSurface(background->job.surface);
        background->job.surface = nullptr;
        if (background->job.texture) SDL_DestroyTexture(background->job.texture);
        background->job.texture = nullptr;
        Recycle(std::move(background));
        return true;
    });
    Entry fresh;
    fresh.name = &it->first;
    Open(fresh);
    if (fresh.kind == Kind::Missing) {
        error = "the file is missing";
        return false;
    }
    SDL_Surface* probe = Decode(fresh, 0, 0, error);
    if (!probe) return false;
    SDL_FreeSurface(probe);
    Entry& entry = it->second;
    for (Bucket& bucket : entry.buckets) Release(bucket);
    entry = std::move(fresh);
    Job job = JobFor(entry, 0, {0, 0});
    job.natural = true;
    if (!Make(job)) entry.naturalPending = true;
    return true;
}

void SpriteCache::Open(Entry& entry) {
    const std::string& name = *entry.name;
    const std::filesystem::path base = m_SpritesDir / name;
    const bool hasExtension =
        base.has_extension() && (base.extension() == ".svg" || base.extension() == ".png");
    for (const char* extension : {".svg", ".png"}) {
        const std::filesystem::path candidate =
            hasExtension ? base : std::filesystem::path(base.string() + extension);
        if (std::optional<std::string> bytes = AtomicFile::ReadText(candidate)) {
            entry.path = candidate.string();
            entry.bytes = std::move(*bytes);
            entry.kind = candidate.extension() == ".png" ? Kind::Png : Kind::Svg;
            entry.sourceBytes = entry.bytes.size();
            m_Stats.sourceBytes += static_cast<long long>(entry.bytes.size());
            entry.sourceModified = ModifiedNanoseconds(candidate);
            if (entry.kind == Kind::Svg)
                if (const std::optional<Vec2> declared = DeclaredSize(entry.bytes)) {
                    entry.authoredSize = *declared;
                    entry.sizeDeclared = true;
                }
            return;
        }
        if (hasExtension) break;
    }
    spdlog::warn("Sprite \"{}\" not found in {}; drawing a placeholder", name, m_SpritesDir.string());
}

SpriteCache::Bucket* SpriteCache::Choose(Entry& entry, int step, int pixelWidth, int pixelHeight) {
    Bucket* best = nullptr;
    float bestScale = 0.0f;
    const float largest = StepScale(step + kReuseSteps) * 1.001f;
    for (auto& bucket : entry.buckets) {
        if (!bucket.texture) continue;
        if (entry.kind == Kind::Png) return &bucket;
        // A step's raster serves the steps up to kReuseSteps below it; a raster of an asked size, any
        // request it covers that is no more than that much smaller.
        const float scale = std::max(static_cast<float>(bucket.width) / entry.authoredSize.x,
                                     static_cast<float>(bucket.height) / entry.authoredSize.y);
        const bool serves = bucket.step == kExactStep
                                ? bucket.width >= pixelWidth - 1 && bucket.height >= pixelHeight - 1 &&
                                      scale <= largest
                                : bucket.step >= step && bucket.step <= step + kReuseSteps;
        if (serves && (!best || scale < bestScale)) {
            best = &bucket;
            bestScale = scale;
        }
    }
    return best;
}

SpriteCache::Bucket* SpriteCache::Make(Job job) {
    // PNGs load on this thread: SDL_image starts its PNG decoder lazily, which is not thread-safe.
    if (m_Deferring && job.entry->kind == Kind::Svg) {
        // A silhouette names its bucket by index, which a background job could outlive.
        if (!m_WaitForRasters && job.blocking && !job.natural && job.silhouetteOf < 0) {
            // One raster at a time for a sprite drawn as nothing: a size growing frame by frame (a popup
            // scaling in) would queue one a frame.
            if (Awaiting(*job.entry)) return nullptr;
            job.blocking = false;
        }
        Queue(job);
        return nullptr;
    }
    Produce(job);
    return Apply(job);
}

void SpriteCache::Queue(const Job& job) {
    if (!job.blocking && InBackground(job)) return;
    if (job.blocking) m_NeedsRedraw = true;
    for (const Job& queued : m_Deferred)
        if (queued.entry == job.entry && queued.step == job.step && queued.natural == job.natural &&
            queued.silhouetteOf == job.silhouetteOf && queued.requestWidth == job.requestWidth &&
            queued.requestHeight == job.requestHeight)
            return;
    m_Deferred.push_back(job);
}

bool SpriteCache::InBackground(const Job& job) const {
    for (const auto& background : m_Background) {
        const Job& running = background->job;
        if (running.entry == job.entry && running.requestWidth == job.requestWidth &&
            running.requestHeight == job.requestHeight)
            return true;
    }
    return false;
}

bool SpriteCache::Awaiting(const Entry& entry) const {
    for (const auto& background : m_Background)
        if (background->job.entry == &entry) return true;
    for (const Job& queued : m_Deferred)
        if (queued.entry == &entry) return true;
    return false;
}

void SpriteCache::StartBackground(const Job& job) {
    // Records are reused: a steady size's raster made in the background allocates nothing here.
    std::unique_ptr<Background> background;
    if (m_FreeBackground.empty()) {
        background = std::make_unique<Background>();
    } else {
        background = std::move(m_FreeBackground.back());
        m_FreeBackground.pop_back();
    }
    background->job = job;
    background->posted = m_Frame;
    background->done.store(false, std::memory_order_relaxed);
    Background* running = background.get();
    m_Background.push_back(std::move(background));
    m_Workers.Post([this, running] {
        Produce(running->job);
        // Notified under the lock: once it is released this worker touches neither the job nor the cache.
        const std::lock_guard lock(m_BackgroundMutex);
        running->done.store(true, std::memory_order_release);
        m_BackgroundDone.notify_all();
    });
}

void SpriteCache::ApplyBackground() {
    m_FreshThisFrame = false;
    int uploads = 0;
    std::size_t budget = kUploadBytesPerFrame;
    std::erase_if(m_Background, [&](std::unique_ptr<Background>& background) {
        const bool late = m_Frame - background->posted >= kLateFrames;
        const bool done = background->done.load(std::memory_order_acquire);
        if (!late && (!done || uploads >= kUploadsPerFrame)) return false;
        Wait(*background);
        if (late) {
            // Waited for: whatever is not up yet goes up now.
            std::size_t unlimited = SIZE_MAX;
            UploadBand(background->job, unlimited);
        } else if (!UploadBand(background->job, budget)) {
            return false;
        }
        Apply(background->job);
        ++uploads;
        Recycle(std::move(background));
        return true;
    });
}

bool SpriteCache::UploadBand(Job& job, std::size_t& budget) {
    SDL_Surface* surface = job.surface;
    if (!surface || job.silhouetteOf >= 0) return true;
    const std::size_t rowBytes = static_cast<std::size_t>(surface->w) * 4u;
    const std::size_t bytes = rowBytes * static_cast<std::size_t>(surface->h);
    // A texture the pool has none of is fresh memory for a software driver, faulted in and cleared as
    // it is made (half a millisecond a megabyte): one such a frame, unless the raster is late.
    if (!job.texture && budget != SIZE_MAX && bytes >= TexturePool::kMinBytes &&
        !m_Textures.Has(surface->format->format, surface->w, surface->h)) {
        if (m_FreshThisFrame) return false;
        m_FreshThisFrame = true;
    }
    // Small enough for what is left of the frame's budget: uploaded whole by Apply.
    if (!job.texture && bytes <= budget) {
        budget -= bytes;
        return true;
    }
    if (!job.texture) {
        job.texture = m_Textures.Blank(*surface);
        if (!job.texture) return true;
    }
    const int rows = std::min(surface->h - job.rowsUploaded, static_cast<int>(std::max<std::size_t>(budget / rowBytes, 1)));
    const SDL_Rect band{0, job.rowsUploaded, surface->w, rows};
    const auto* pixels = static_cast<const Uint8*>(surface->pixels) + job.rowsUploaded * surface->pitch;
    if (SDL_UpdateTexture(job.texture, &band, pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(job.texture);
        job.texture = nullptr;
        return true;
    }
    job.rowsUploaded += rows;
    ++m_Stats.bandUploads;
    budget -= std::min(budget, static_cast<std::size_t>(rows) * rowBytes);
    return job.rowsUploaded == surface->h;
}

void SpriteCache::Recycle(std::unique_ptr<Background> background) {
    // The worker is done with it (Wait), and the job's surface went with Apply.
    background->job = Job{};
    if (m_FreeBackground.size() < kBackgroundRecords) m_FreeBackground.push_back(std::move(background));
}

void SpriteCache::Wait(const Background& background) {
    if (background.done.load(std::memory_order_acquire)) return;
    std::unique_lock lock(m_BackgroundMutex);
    m_BackgroundDone.wait(lock, [&] { return background.done.load(std::memory_order_acquire); });
}

void SpriteCache::WaitForBackground() {
    for (const auto& background : m_Background) Wait(*background);
    // A worker that has just set its flag may still hold the lock: let it leave.
    const std::lock_guard lock(m_BackgroundMutex);
}

bool SpriteCache::ResolveDeferred() {
    const bool waited = m_NeedsRedraw;
    m_NeedsRedraw = false;
    if (m_Deferred.empty()) return false;
    // What no pass waits for is made in the background.
    std::erase_if(m_Deferred, [this](const Job& job) {
        if (job.blocking) return false;
        StartBackground(job);
        return true;
    });
    if (m_Deferred.empty()) return waited;
    if (m_Deferred.size() == 1)
        Produce(m_Deferred.front());
    else
        m_Workers.RunAll(m_Deferred.size(), [this](std::size_t i) { Produce(m_Deferred[i]); });
    for (Job& job : m_Deferred) Apply(job);
    m_Deferred.clear();
    return waited;
}

RasterKey SpriteCache::KeyFor(const Entry& entry, int requestWidth, int requestHeight) const {
    return {*entry.name, requestWidth, requestHeight, entry.sourceBytes, entry.sourceModified, m_Producer};
}

void SpriteCache::Produce(Job& job) const {
    const Entry& entry = *job.entry;
    if (m_Disk && entry.kind == Kind::Svg)
        job.surface = m_Disk->Load(KeyFor(entry, job.requestWidth, job.requestHeight));
    job.fromDisk = job.surface != nullptr;
    if (!job.surface) {
        job.surface = Decode(entry, job.requestWidth, job.requestHeight, job.error);
        job.decoded = true;
    }
    if (job.silhouetteOf >= 0 && job.surface) job.surface = Whitened(job.surface);
}

SpriteCache::Bucket* SpriteCache::Apply(Job& job) {
    Entry& entry = *job.entry;
    if (job.fromDisk) ++m_Stats.rasterLoads;
    if (job.decoded) ++m_Stats.rasterisations;
    SDL_Surface* surface = job.surface;
    job.surface = nullptr;
    if (job.silhouetteOf >= 0) {
        Bucket& bucket = entry.buckets[static_cast<std::size_t>(job.silhouetteOf)];
        if (surface) bucket.silhouette = Upload(surface, TextureKind::Silhouette);
        SDL_FreeSurface(surface);
        return bucket.silhouette ? &bucket : nullptr;
    }
    Bucket bucket;
    bucket.step = job.step;
    bucket.requestWidth = job.requestWidth;
    bucket.requestHeight = job.requestHeight;
    bucket.lastUsed = m_Frame;
    if (surface) {
        bucket.width = surface->w;
        bucket.height = surface->h;
        bucket.texture = Upload(surface, TextureKind::Sprite, job.texture);
        job.texture = nullptr;
    }
    const bool first = std::none_of(entry.buckets.begin(), entry.buckets.end(),
                                    [](const Bucket& b) { return b.texture != nullptr; });
    if (job.natural) entry.naturalPending = false;
    if (!bucket.texture && (job.natural || (first && job.decoded))) {
        SDL_FreeSurface(surface);
        MarkUndecodable(entry, job);
        return nullptr;
    }
    if (job.natural && !entry.sizeDeclared)
        entry.authoredSize = {static_cast<float>(bucket.width), static_cast<float>(bucket.height)};
    StoreOrFree(job, surface);
    entry.buckets.push_back(bucket);
    return &entry.buckets.back();
}

void SpriteCache::MarkUndecodable(Entry& entry, const Job& job) {
    spdlog::warn("Sprite \"{}\" could not be decoded: {}", entry.path,
                 job.error.empty() ? std::string("no texture") : job.error);
    entry.kind = Kind::Missing;
    m_Stats.sourceBytes -= static_cast<long long>(entry.bytes.size());
    entry.bytes.clear();
}

std::optional<Vec2> SpriteCache::DeclaredSize(std::string_view svg) {
    const std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = svg.substr(open, close - open);
    const auto whole = [&](std::string_view attribute) -> int {
        // The attribute itself, not the tail of another one ("stroke-width").
        for (std::size_t at = tag.find(attribute); at != std::string_view::npos; at = tag.find(attribute, at + 1)) {
            if (at == 0 || (tag[at - 1] != ' ' && tag[at - 1] != '\n' && tag[at - 1] != '\t')) continue;
            std::size_t i = at + attribute.size();
            int value = 0;
            std::size_t digits = 0;
            for (; i < tag.size() && tag[i] >= '0' && tag[i] <= '9' && digits < 6; ++i, ++digits)
                value = value * 10 + (tag[i] - '0');
            if (tag.substr(i, 2) == "px") i += 2;
            return digits > 0 && i < tag.size() && tag[i] == '"' ? value : 0;
        }
        return 0;
    };
    const int width = whole("width=\"");
    const int height = whole("height=\"");
    if (width <= 0 || height <= 0) return std::nullopt;
    return Vec2{static_cast<float>(width), static_cast<float>(height)};
}

void SpriteCache::StoreOrFree(const Job& job, SDL_Surface* surface) {
    if (!surface) return;
    if (!m_Disk || !job.decoded || job.entry->kind != Kind::Svg) {
        SDL_FreeSurface(surface);
        return;
    }
    // Written off this thread; the surface goes with the job. The key names the sprite by the entry's
    // map key, which outlives the write (entries are never erased, and the destructor drains the pool).
    m_Workers.Post(DiskWrite{m_Disk, KeyFor(*job.entry, job.requestWidth, job.requestHeight), surface});
}

SDL_Surface* SpriteCache::Decode(const Entry& entry, int width, int height, std::string& error) {
    // 0 x 0 is the SVG's own size (the first load, before the authored size is known).
    if (entry.kind != Kind::Png) return SvgRaster::Rasterise(entry.bytes, width, height, error);
    SDL_RWops* rw = SDL_RWFromConstMem(entry.bytes.data(), static_cast<int>(entry.bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!surface) error = IMG_GetError();
    return surface;
}

SDL_Surface* SpriteCache::Whitened(SDL_Surface* surface) {
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) return nullptr;
    }
    // RGBA32 is R,G,B,A bytes in memory on every platform: whiten colour, keep coverage.
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
    }
    return rgba;
}

SDL_Texture* SpriteCache::Upload(SDL_Surface* surface, const TextureKind kind, SDL_Texture* uploaded) {
    SDL_Texture* texture = uploaded ? uploaded : m_Textures.Make(*surface);
    if (!texture) {
        spdlog::warn("Sprite texture could not be created: {}", SDL_GetError());
        return nullptr;
    }
    m_Stats.AddTexture(kind, surface->w, surface->h);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    m_TextureBytes += TextureSize(surface->w, surface->h);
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
    if (m_Placeholder) {
        m_Stats.AddTexture(TextureKind::Placeholder, kSize, kSize);
        SDL_SetTextureScaleMode(m_Placeholder, SDL_ScaleModeNearest);
    }
    return m_Placeholder;
}

void SpriteCache::Release(Bucket& bucket) {
    for (SDL_Texture** texture : {&bucket.texture, &bucket.silhouette}) {
        if (!*texture) continue;
        m_Textures.Give(*texture, texture == &bucket.texture ? TextureKind::Sprite : TextureKind::Silhouette,
                        bucket.width, bucket.height);
        m_TextureBytes -= std::min(m_TextureBytes, TextureSize(bucket.width, bucket.height));
        *texture = nullptr;
    }
}

void SpriteCache::ReleaseIdle(const std::int64_t frame) {
    for (auto& item : m_Entries) {
        // Named apart: the browser build's clang 14 cannot capture a structured binding in the lambda.
        const bool svg = item.second.kind == Kind::Svg;
        std::erase_if(item.second.buckets, [&](Bucket& bucket) {
            const std::size_t bytes =
                TextureSize(bucket.width, bucket.height) * (bucket.silhouette ? 2u : 1u);
            const bool tween = svg && bucket.step != kExactStep;
            const std::int64_t idle = tween                        ? kTweenIdleFrames
                                      : bytes >= kLargeRasterBytes ? kLargeIdleFrames
                                                                   : kIdleFrames;
            if (frame - bucket.lastUsed <= idle) return false;
            Release(bucket);
            return true;
        });
    }
}

void SpriteCache::ReleaseSuperseded(const std::int64_t frame) {
    for (auto& [name, entry] : m_Entries) {
        const bool drawn = std::any_of(entry.buckets.begin(), entry.buckets.end(),
                                       [&](const Bucket& bucket) { return bucket.lastUsed >= frame; });
        if (!drawn) continue;
        std::erase_if(entry.buckets, [&](Bucket& bucket) {
            if (frame - bucket.lastUsed <= kSupersededFrames) return false;
            Release(bucket);
            return true;
        });
    }
}

void SpriteCache::EndFrame(std::int64_t frame) {
    ApplyBackground();
    m_Frame = frame + 1;
    if (m_Disk && frame % kIdleCheckFrames == 0) ReleaseIdle(frame);
    if (frame % 60 == 0) ReleaseSuperseded(frame);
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
