#include "engine/platform/web/BrowserUrl.h"

#include <emscripten.h>

#include <vector>

namespace {

// Part `which` (0 scheme, 1 host, 2 port, 3 path) of the address into `out` (at most `size` bytes with
// the terminating zero); returns the part's full length in bytes, or -1 when the address does not parse.
// clang-format off
EM_JS(int, bladespin_url_part, (const char* text, int which, char* out, int size), {
    var url;
    try { url = new URL(UTF8ToString(text)); } catch (e) { return -1; }
    var parts = [url.protocol.slice(0, -1), url.hostname, url.port, url.pathname];
    var part = parts[which];
    stringToUTF8(part, out, size);
    return lengthBytesUTF8(part);
});
// clang-format on

std::optional<std::string> Part(const std::string& text, const int which) {
    std::vector<char> buffer(text.size() + 64);
    int length = bladespin_url_part(text.c_str(), which, buffer.data(), static_cast<int>(buffer.size()));
    if (length < 0) return std::nullopt;
    if (static_cast<std::size_t>(length) >= buffer.size()) {
        // Percent-encoding made the part longer than the text; once more with room for it.
        buffer.resize(static_cast<std::size_t>(length) + 1);
        length = bladespin_url_part(text.c_str(), which, buffer.data(), static_cast<int>(buffer.size()));
    }
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace

namespace engine {

std::optional<BrowserUrl> BrowserUrl::Parse(const std::string_view text) {
    const std::string url(text);
    auto scheme = Part(url, 0);
    if (!scheme) return std::nullopt;
    return BrowserUrl{.scheme = std::move(*scheme),
                      .host = Part(url, 1).value_or(""),
                      .port = Part(url, 2).value_or(""),
                      .path = Part(url, 3).value_or("")};
}

}  // namespace engine
