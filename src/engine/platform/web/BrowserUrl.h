#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An address as the browser's own URL parser reads it (the parser its fetch uses): the scheme without
// its colon, the host, the port when one is written (empty for the scheme's default) and the path.
struct BrowserUrl {
    std::string scheme;
    std::string host;
    std::string port;
    std::string path;

    // Empty when the text is not an absolute address.
    static std::optional<BrowserUrl> Parse(std::string_view text);
};

}  // namespace engine
