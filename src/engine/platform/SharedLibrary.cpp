/*
 * Loads a library with dlopen and looks up its entry points with dlsym.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

std::optional<SharedLibrary> SharedLibrary::Open(const char* soname, std::string& error) {
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the open,
    // not a later call.
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = std::string(soname) + " could not be loaded (" + (why ? why : "no reason given") + ")";
        return std::nullopt;
    }
    return SharedLibrary(handle, soname);
}

void* SharedLibrary::Find(const char* name) const {
    return dlsym(m_Handle, name);
}

}  // namespace engine
