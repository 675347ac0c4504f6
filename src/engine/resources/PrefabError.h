#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A prefab that cannot be loaded or built. Internal to the resources module: the public calls catch it,
// log its one message and return null.
class PrefabError : public std::runtime_error {
public:
    explicit PrefabError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
