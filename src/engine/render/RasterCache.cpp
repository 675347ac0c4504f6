/*
 * Keeps drawn pixels in files, one for each key, and hands them back as SDL surfaces. Load turns
 * the key into a file name and lets ReadEntry check header, name, length and checksum before a
 * surface leaves it. Store writes the same layout to a temporary file, renames it into place and
 * reports the growth to NoteWritten, which calls Prune once the running byte count passes the
 * budget. The count and two flags are atomics shared by the calling threads, while m_PruneMutex
 * keeps the first count and the pruning passes apart.
 */
#include "engine/render/RasterCache.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'B', 'S', 'R', 'A', 'S', 'T', 'E', 'R'};
constexpr const char* kExtension = ".rgba";
constexpr std::uint32_t kMaxNameLength = 1024;
// A temporary this old was left by a process that died while writing it.
constexpr auto kStaleTemporaryAge = std::chrono::minutes(10);

// The fields go to disk as raw bytes in the machine's own byte order, followed by the name and the
// pixels. A change of layout or meaning needs a new kFormatVersion, or old entries would be read
// with the new fields.
struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t producer;
    std::int32_t requestWidth;
    std::int32_t requestHeight;
    std::int32_t width;
    std::int32_t height;
    std::uint64_t sourceBytes;
    std::int64_t sourceModified;
    std::uint64_t pixelSum;
    std::uint32_t nameLength;
    std::uint32_t pixelFormat;
};
// The fields add up to 8 + 6 * 4 + 3 * 8 + 2 * 4 = 64 bytes, so this also proves that no padding
// sits between them.
static_assert(std::is_trivially_copyable_v<Header> && sizeof(Header) == 64);

// A FOURCC code keeps letters where other formats keep their sizes, so it is ruled out before the
// byte count is taken. PixelBytes relies on four bytes a pixel.
bool FourBytesPerPixel(std::uint32_t format) {
    return !SDL_ISPIXELFORMAT_FOURCC(format) && SDL_BYTESPERPIXEL(format) == 4;
}

std::uint64_t Fnv(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    return x ^ (x >> 33);
}

// A checksum of the pixels that catches torn and flipped data, in four independent lanes so that a full
// screen background costs well under a millisecond.
std::uint64_t PixelSum(const unsigned char* data, std::size_t size) {
    constexpr std::uint64_t kPrime = 0x9e3779b97f4a7c15ull;
    std::uint64_t lanes[4] = {kPrime, kPrime * 3, kPrime * 5, kPrime * 7};
    std::size_t i = 0;
    // Whole 32-byte blocks go through the lanes, eight bytes to each; for 100 bytes that is three
    // blocks, and the last 4 bytes are left to Fnv below.
    for (; i + 32 <= size; i += 32)
        for (int lane = 0; lane < 4; ++lane) {
            std::uint64_t word;
            std::memcpy(&word, data + i + lane * 8, 8);
            lanes[lane] = (lanes[lane] ^ word) * kPrime;
            lanes[lane] ^= lanes[lane] >> 29;
        }
    // The size is part of the start value, so buffers of different lengths start from different
    // hashes even when the tail is empty.
    std::uint64_t sum = Fnv(0xcbf29ce484222325ull ^ size, data + i, size - i);
    for (const std::uint64_t lane : lanes) sum = Mix(sum ^ lane);
    return sum;
}

// read may return fewer bytes than asked or be interrupted by a signal, so it is repeated until
// the size is met. End of file before that counts as failure, which is how a short entry shows.
bool ReadAll(int fd, void* into, std::size_t size) {
    auto* at = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = ::read(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const void* from, std::size_t size) {
    const auto* at = static_cast<const char*>(from);
    while (size > 0) {
        const ssize_t n = ::write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The sides are widened before multiplying, and must be positive or the cast makes them huge. At
// kMaxSide both ways the result is 4096 * 4096 * 4 = 67108864 bytes.
std::size_t PixelBytes(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
}

bool ValidSide(int side) {
    return side > 0 && side <= RasterCache::kMaxSide;
}

// A readable file name part: the sprite name with anything but letters, digits, '-' and '_' replaced.
std::string ErrnoText() {
    return std::error_code(errno, std::generic_category()).message();
}

// Why the entry open on `fd` cannot serve `key`, or "" when it can; its pixels land in `surface`.
std::string ReadEntry(int fd, const RasterKey& key, SDL_Surface*& surface) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return "cannot stat: " + ErrnoText();
    Header header{};
    if (!ReadAll(fd, &header, sizeof header)) return "shorter than its header";
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return "not a raster cache entry";
    if (header.version != RasterCache::kFormatVersion)
        return "format version " + std::to_string(header.version);
    if (header.producer != key.producer) return "drawn by another library version";
    if (header.requestWidth != key.requestWidth || header.requestHeight != key.requestHeight ||
        header.sourceBytes != key.sourceBytes || header.sourceModified != key.sourceModified)
        return "made for another size or source file";
    // The sides come from disk and set the size of the allocation and reads below, so they are
    // bounded first.
    if (!ValidSide(header.width) || !ValidSide(header.height)) return "bad raster size";
    if (!FourBytesPerPixel(header.pixelFormat)) return "bad pixel format";
    // The length is checked before it is used as a read size, since the name goes into a buffer of
    // kMaxNameLength bytes.
    if (header.nameLength != key.name.size() || header.nameLength > kMaxNameLength) return "another sprite";
    // On the stack: a sprite a frame waits for is loaded on the main thread, which allocates nothing.
    char name[kMaxNameLength];
    // Comparing the whole name settles the case of two keys whose file names are the same.
    if (!ReadAll(fd, name, header.nameLength) || std::string_view(name, header.nameLength) != key.name)
        return "another sprite";
    const std::size_t pixels = PixelBytes(header.width, header.height);
    if (static_cast<std::uint64_t>(info.st_size) != sizeof header + header.nameLength + pixels)
        return "length " + std::to_string(info.st_size) + " does not match its header";
    surface = SDL_CreateRGBSurfaceWithFormat(0, header.width, header.height, 32, header.pixelFormat);
    if (!surface) return std::string("no memory for the surface: ") + SDL_GetError();
    auto* data = static_cast<unsigned char*>(surface->pixels);
    const std::size_t row = PixelBytes(header.width, 1);
    bool read = true;
    if (static_cast<std::size_t>(surface->pitch) == row)
        read = ReadAll(fd, data, pixels);
    else
        for (int y = 0; y < header.height && read; ++y) read = ReadAll(fd, data + y * surface->pitch, row);
    const bool intact =
        read && surface->pitch == static_cast<int>(row) && PixelSum(data, pixels) == header.pixelSum;
    if (intact) return {};
    // The surface must be null again on failure, as Load decides by it whether to refresh the file
    // time and returns it as the result.
    SDL_FreeSurface(surface);
    surface = nullptr;
    return "pixels do not match their checksum";
}

}  // namespace

fs::path RasterCache::DefaultDirectory(const std::string_view applicationFolder) {
    // Relative XDG paths are invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / applicationFolder / "rasters";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / applicationFolder / "rasters";
    // An empty path switches the cache off: Load, Store and Prune return at once.
    return {};
}

RasterCache::RasterCache(fs::path directory, std::uint64_t budgetBytes)
    : m_Directory(std::move(directory)), m_BudgetBytes(budgetBytes) {}

// The entry's file name ("<safe name>-<w>x<h>-<hash>.rgba") into `out`, allocating nothing: a text or
// sprite a frame asks for may be looked up here. The name part is at most 64 characters.
void RasterCache::FileNameFor(const RasterKey& key, FileName& out) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    hash = Fnv(hash, key.name.data(), key.name.size());
    const std::uint32_t version = kFormatVersion;
    // Every key field and the format version enter the hash, so a changed source file or library
    // leads to a new file name. The old entry is then no longer looked up and stays until Prune
    // drops it. The sizes must match the fields' types.
    for (const auto& [data, size] : {std::pair<const void*, std::size_t>{&key.requestWidth, 4},
                                     {&key.requestHeight, 4},
                                     {&key.sourceBytes, 8},
                                     {&key.sourceModified, 8},
                                     {&key.producer, 4},
                                     {&version, 4}})
        hash = Fnv(hash, data, size);
    char safe[kSafeNameLength + 1];
    const std::size_t length = std::min(key.name.size(), kSafeNameLength);
    for (std::size_t i = 0; i < length; ++i) {
        const char c = key.name[i];
        // isalnum is undefined for negative values, hence the cast for bytes above 127. Different
        // names can end up alike here, such as "a/b" and "a_b"; the hash of the full name tells
        // them apart.
        safe[i] = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    }
    safe[length] = '\0';
    std::snprintf(out.data(), out.size(), "%s-%dx%d-%016llx%s", safe, key.requestWidth, key.requestHeight,
                  static_cast<unsigned long long>(hash), kExtension);
}

fs::path RasterCache::PathFor(const RasterKey& key) const {
    FileName name;
    FileNameFor(key, name);
    return m_Directory / name.data();
}

SDL_Surface* RasterCache::Load(const RasterKey& key) const {
    if (m_Directory.empty()) return nullptr;
    // A path that fits the stack buffer costs no allocation; a longer folder takes the general way.
    char buffer[PATH_MAX];
    FileName name;
    FileNameFor(key, name);
    const std::string& folder = m_Directory.native();
    const int written = std::snprintf(buffer, sizeof buffer, "%s/%s", folder.c_str(), name.data());
    const bool fits = written > 0 && static_cast<std::size_t>(written) < sizeof buffer;
    const int fd =
        fits ? ::open(buffer, O_RDONLY | O_CLOEXEC) : ::open(PathFor(key).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    SDL_Surface* surface = nullptr;
    const std::string reason = ReadEntry(fd, key, surface);
    // The entry's time is its last use: pruning drops the least recently used first.
    if (surface) ::futimens(fd, nullptr);
    ::close(fd);
    if (!reason.empty()) spdlog::debug("Raster cache entry {} ignored: {}", PathFor(key).string(), reason);
    return surface;
}

bool RasterCache::Store(const RasterKey& key, const SDL_Surface& surface) {
    if (m_Directory.empty()) return false;
    // The limits are the ones ReadEntry applies, so that an entry that could not be loaded is not
    // written.
    if (!surface.format || !FourBytesPerPixel(surface.format->format) || !ValidSide(surface.w) ||
        !ValidSide(surface.h) || key.name.size() > kMaxNameLength)
        return false;
    if (!m_FolderReady.load()) {
        std::error_code ec;
        fs::create_directories(m_Directory, ec);
        if (ec) {
            WarnOnce("cannot create " + m_Directory.string() + ": " + ec.message());
            return false;
        }
        m_FolderReady = true;
    }
    // Rows are stored back to back, whatever padding the surface's rows have.
    const std::size_t row = PixelBytes(surface.w, 1);
    const std::size_t pixels = PixelBytes(surface.w, surface.h);
    const auto* data = static_cast<const unsigned char*>(surface.pixels);
    std::vector<unsigned char> packed;
    // A surface 10 pixels wide has rows of 40 bytes; with a pitch of 48 the last 8 of each row are
    // dropped by copying.
    if (static_cast<std::size_t>(surface.pitch) != row) {
        packed.resize(pixels);
        for (int y = 0; y < surface.h; ++y)
            std::memcpy(packed.data() + y * row, data + y * surface.pitch, row);
        data = packed.data();
    }
    const fs::path path = PathFor(key);
    // The temporary lies in the same folder, so the rename stays within one file system. Its
    // extension is not ".rgba", which keeps it out of the byte counts, and ".tmp-" is what Prune
    // looks for.
    std::string temporary = (m_Directory / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        WarnOnce("cannot write in " + m_Directory.string() + ": " + ErrnoText());
        return false;
    }
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kFormatVersion;
    header.producer = key.producer;
    header.requestWidth = key.requestWidth;
    header.requestHeight = key.requestHeight;
    header.width = surface.w;
    header.height = surface.h;
    header.sourceBytes = key.sourceBytes;
    header.sourceModified = key.sourceModified;
    header.pixelSum = PixelSum(data, pixels);
    header.nameLength = static_cast<std::uint32_t>(key.name.size());
    header.pixelFormat = surface.format->format;
    const bool written = WriteAll(fd, &header, sizeof header) &&
                         WriteAll(fd, key.name.data(), key.name.size()) && WriteAll(fd, data, pixels);
    // The error text is saved now, as close and stat below may change errno.
    const std::string writeError = written ? "" : ErrnoText();
    const bool closed = ::close(fd) == 0;
    struct stat old {};
    // The size of the entry about to be replaced: 6000 bytes over an old 5000 add 1000 to the
    // count.
    const std::int64_t replaced = ::stat(path.c_str(), &old) == 0 ? old.st_size : 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        WarnOnce("cannot write " + path.string() + ": " + (written ? ErrnoText() : writeError));
        ::unlink(temporary.c_str());
        return false;
    }
    NoteWritten(static_cast<std::int64_t>(sizeof header + key.name.size() + pixels) - replaced);
    return true;
}

void RasterCache::WarnOnce(const std::string& message) {
    if (!m_Warned.exchange(true))
        spdlog::warn("Raster cache: {}; sprites and texts are drawn again on the next start", message);
    else
        spdlog::debug("Raster cache: {}", message);
}

void RasterCache::NoteWritten(std::int64_t addedBytes) {
    std::int64_t bytes = m_Bytes.load();
    if (bytes < 0) {
        // The first write of this run counts the folder, the new entry included.
        const std::lock_guard lock(m_PruneMutex);
        // Asked again under the lock, as another thread may have finished the count while this one
        // waited.
        if (m_Bytes.load() < 0) m_Bytes = ScanBytes();
        bytes = m_Bytes.load();
    } else {
        bytes = m_Bytes.fetch_add(addedBytes) + addedBytes;
    }
    // Prune locks m_PruneMutex itself, and a std::mutex must not be locked twice by one thread;
    // the lock above has ended with its block.
    if (bytes > static_cast<std::int64_t>(m_BudgetBytes)) Prune();
}

std::int64_t RasterCache::ScanBytes() const {
    std::int64_t total = 0;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(m_Directory, ec)) {
        std::error_code itemError;
        if (item.path().extension() == kExtension && item.is_regular_file(itemError))
            total += static_cast<std::int64_t>(item.file_size(itemError));
    }
    return total;
}

void RasterCache::Prune() {
    if (m_Directory.empty()) return;
    const std::lock_guard lock(m_PruneMutex);
    struct Item {
        fs::file_time_type used;
        std::int64_t bytes;
        fs::path path;
    };
    std::vector<Item> items;
    std::int64_t total = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (const auto& item : fs::directory_iterator(m_Directory, ec)) {
        std::error_code itemError;
        if (!item.is_regular_file(itemError)) continue;
        const fs::path& path = item.path();
        const auto used = item.last_write_time(itemError);
        if (itemError) continue;
        if (path.extension() == kExtension) {
            const auto bytes = static_cast<std::int64_t>(item.file_size(itemError));
            items.push_back({used, bytes, path});
            total += bytes;
        } else if (path.filename().string().find(".tmp-") != std::string::npos &&
                   now - used > kStaleTemporaryAge) {
            fs::remove(path, itemError);
        }
    }
    // Going down to three quarters leaves room for further entries before the next pruning; the
    // default 128 MiB budget gives 96 MiB.
    const auto target = static_cast<std::int64_t>(m_BudgetBytes / 4 * 3);
    if (total > target) {
        // Load sets an entry's time on each hit, so the oldest time is the longest unused.
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.used < b.used; });
        for (const Item& item : items) {
            if (total <= target) break;
            std::error_code removeError;
            if (fs::remove(item.path, removeError)) total -= item.bytes;
        }
        spdlog::debug("Raster cache pruned to {} bytes", total);
    }
    // The fresh total replaces the running count, whether or not anything was deleted.
    m_Bytes = total;
}

}  // namespace engine
