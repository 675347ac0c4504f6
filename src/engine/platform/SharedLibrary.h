#pragma once

#include <optional>
#include <string>

namespace engine {

// A system library loaded at run time (dlopen) rather than linked: the ones only a worker thread needs
// (libcurl, SDL_mixer) keep their dozens of dependencies out of the start-up's dynamic linking. Loaded
// with its own symbols kept local, and never unloaded: threads may use it to the end of the process.
class SharedLibrary {
public:
    // The library of that ABI name, or empty with `error` saying why it could not be loaded.
    static std::optional<SharedLibrary> Open(const char* soname, std::string& error);

    // Points `function` at the entry point `name`; false, with `error` naming it unless it already
    // holds an earlier failure, when the library has none.
    template <typename Function>
    bool Resolve(const char* name, Function& function, std::string& error) const {
        function = reinterpret_cast<Function>(Find(name));
        if (!function && error.empty()) error = m_Name + " has no " + name;
        return function != nullptr;
    }

private:
    SharedLibrary(void* handle, std::string name) : m_Handle(handle), m_Name(std::move(name)) {}
    void* Find(const char* name) const;

    void* m_Handle;
    std::string m_Name;
};

}  // namespace engine
