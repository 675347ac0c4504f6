#include "engine/platform/AppVersion.h"

#ifndef BLADESPIN_VERSION
#error "BLADESPIN_VERSION must be defined by the build"
#endif

namespace engine {

std::string_view AppVersion::BuildText() {
    return BLADESPIN_VERSION;
}

AppVersion AppVersion::FromBuild() {
    return AppVersion(std::string(BuildText()));
}

}  // namespace engine
