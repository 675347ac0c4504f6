#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text (a server's error, a document's content, an address from a setting) as it may appear in
// a log line: printable ASCII kept, a backslash doubled, every other byte written \xNN, cut to `limit`
// bytes of input with "..." after. A line break or a terminal escape from the network cannot forge a
// log line.
std::string EscapeForLog(std::string_view text, std::size_t limit = 160);

// An address as logs show it: scheme, host, port and path only (no user, password, query or fragment,
// which may carry secrets), escaped. "(not a valid address)" when it does not parse.
std::string RedactedUrl(std::string_view url);

}  // namespace engine
