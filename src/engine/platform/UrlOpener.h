#pragma once

#include <string>
#include <string_view>

namespace engine {

// Opens a web address in the platform's browser or store (the store page, a privacy notice). Only
// absolute http and https addresses with a host are opened; anything else is refused with a log line,
// so a bad setting cannot launch a local file or another program's URL scheme.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;

    // True when the address was accepted and handed to the platform.
    bool OpenUrl(std::string_view url);

    static bool IsAllowedUrl(std::string_view url);

protected:
    virtual bool OnOpen(const std::string& url) = 0;
};

}  // namespace engine
