/*
 * Lets an address through to OnOpen only if it is http or https, names a host and has no space or
 * control character.
 */
#include "engine/platform/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include <spdlog/spdlog.h>

namespace engine {
namespace {

bool StartsWithNoCase(const std::string_view text, const std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](const char a, const char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool HasControlOrSpace(const std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](const char c) {
        const auto byte = static_cast<unsigned char>(c);
        // 0x20 is the space, refused along with the control characters below it and DEL; bytes
        // from 0x80 up pass.
        return byte <= 0x20 || byte == 0x7F;
    });
}

}  // namespace

bool IUrlOpener::IsAllowedUrl(const std::string_view url) {
    if (HasControlOrSpace(url)) return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // The host follows the last @ of the authority: "me@host:80" gives "host:80", which passes,
    // while "me@" gives an empty host and ":80" has only a port, so both are refused.
    const std::string_view host =
        authority.substr(authority.find('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
    return !host.empty() && host.front() != ':';
}

bool IUrlOpener::OpenUrl(const std::string_view url) {
    if (!IsAllowedUrl(url)) {
        spdlog::error("Refused to open \"{}\": only http and https addresses are opened", url);
        return false;
    }
    return OnOpen(std::string(url));
}

}  // namespace engine
