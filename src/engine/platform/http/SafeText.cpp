/*
 * Makes outside text fit for a log line. RedactedUrl takes an address apart, with BrowserUrl in
 * the browser build and libcurl's URL parser elsewhere, rebuilds it from the parts that may be
 * shown and passes the result through EscapeForLog. An address that cannot be read is replaced by
 * a fixed phrase, so its text is not echoed.
 */
#include "engine/platform/http/SafeText.h"

#include <memory>

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserUrl.h"
#else
#include "engine/platform/http/CurlLibrary.h"
#endif

namespace engine {

std::string EscapeForLog(const std::string_view text, const std::size_t limit) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // The limit counts input, not output: 160 bytes that all need \xNN come out as 640 characters,
    // plus the dots if more followed.
    const std::size_t n = text.size() < limit ? text.size() : limit;
    out.reserve(n + 8);
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned, because plain char may be negative from 0x80 up and c >> 4 would then index
        // outside kHex. A line feed, 0x0a, gives the digits 0 and a.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    if (n < text.size()) out += "...";
    return out;
}

#ifdef __EMSCRIPTEN__
std::string RedactedUrl(const std::string_view url) {
    const auto parts = BrowserUrl::Parse(url);
    if (!parts) return "(not a valid address)";
    std::string shown = parts->scheme + "://" + parts->host;
    if (!parts->port.empty()) shown += ":" + parts->port;
    shown += parts->path;
    return EscapeForLog(shown);
}
#else
std::string RedactedUrl(const std::string_view url) {
    const CurlLibrary* const curl = CurlLibrary::Get();
    if (!curl) return "(address not shown: no libcurl to read it)";
    const std::unique_ptr<CURLU, decltype(curl->url_cleanup)> handle(curl->url(), curl->url_cleanup);
    const std::string text(url);
    if (!handle || curl->url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
        return "(not a valid address)";
    const auto part = [&](CURLUPart which) {
        char* value = nullptr;
        std::string result;
        if (curl->url_get(handle.get(), which, &value, 0) == CURLUE_OK && value) result = value;
        curl->free(value);
        return result;
    };
    std::string shown = part(CURLUPART_SCHEME) + "://" + part(CURLUPART_HOST);
    if (const std::string port = part(CURLUPART_PORT); !port.empty()) shown += ":" + port;
    shown += part(CURLUPART_PATH);
    return EscapeForLog(shown);
}
#endif

}  // namespace engine
