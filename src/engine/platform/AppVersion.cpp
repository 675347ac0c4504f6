/*
 * Hands out the version text that the build must define as a macro, as a view or wrapped in an
 * owning AppVersion.
 */
#include "engine/platform/AppVersion.h"

#ifndef ENGINE_APP_VERSION
#error "ENGINE_APP_VERSION must be defined by the build"
#endif

namespace engine {

std::string_view AppVersion::BuildText() {
    return ENGINE_APP_VERSION;
}

AppVersion AppVersion::FromBuild() {
    return AppVersion(std::string(BuildText()));
}

}  // namespace engine
