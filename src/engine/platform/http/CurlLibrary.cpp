/*
 * Loads libcurl at run time and hands out a table of its functions. Get and LoadError both go
 * through LoadOnce, so whichever is called first triggers the load and both answer from the same
 * stored outcome. Open fills the table, and LoadOnce then runs libcurl's global set-up before Get
 * returns it. A failure is kept as well: it is logged once and not tried again.
 */
#include "engine/platform/http/CurlLibrary.h"

#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <optional>

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

// The ABI name every libcurl since 7.16 keeps.
constexpr const char* kSoname = "libcurl.so.4";

struct Loaded {
    std::unique_ptr<const CurlLibrary> library;
    std::string error;
};

const Loaded& LoadOnce() {
    static Loaded loaded;
    static std::once_flag once;
    std::call_once(once, [] {
        loaded.library = CurlLibrary::Open(kSoname, loaded.error);
        if (!loaded.library) {
            spdlog::warn("Network off for this run: {}", loaded.error);
            return;
        }
        // The set-up stays inside call_once because it has to finish before other libcurl calls;
        // threads arriving meanwhile wait. On failure the table is dropped again, so a non-null
        // library is both loaded and set up.
        if (loaded.library->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            loaded.error = "libcurl could not set itself up";
            spdlog::warn("Network off for this run: {}", loaded.error);
            loaded.library.reset();
        }
    });
    return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    return LoadOnce().library.get();
}

const std::string& CurlLibrary::LoadError() {
    return LoadOnce().error;
}

std::unique_ptr<const CurlLibrary> CurlLibrary::Open(const char* soname, std::string& error) {
    error.clear();
    const std::optional<SharedLibrary> shared = SharedLibrary::Open(soname, error);
    if (!shared) return nullptr;
    auto library = std::make_unique<CurlLibrary>();
    bool ok = shared->Resolve("curl_global_init", library->global_init, error);
    // Resolve stands to the left of && so that the remaining names are still looked up after one
    // has failed; once false, ok stays false.
    ok = shared->Resolve("curl_easy_init", library->easy_init, error) && ok;
    ok = shared->Resolve("curl_easy_setopt", library->easy_setopt, error) && ok;
    ok = shared->Resolve("curl_easy_perform", library->easy_perform, error) && ok;
    ok = shared->Resolve("curl_easy_getinfo", library->easy_getinfo, error) && ok;
    ok = shared->Resolve("curl_easy_cleanup", library->easy_cleanup, error) && ok;
    ok = shared->Resolve("curl_easy_strerror", library->easy_strerror, error) && ok;
    ok = shared->Resolve("curl_slist_append", library->slist_append, error) && ok;
    ok = shared->Resolve("curl_slist_free_all", library->slist_free_all, error) && ok;
    ok = shared->Resolve("curl_url", library->url, error) && ok;
    ok = shared->Resolve("curl_url_set", library->url_set, error) && ok;
    ok = shared->Resolve("curl_url_get", library->url_get, error) && ok;
    ok = shared->Resolve("curl_url_cleanup", library->url_cleanup, error) && ok;
    ok = shared->Resolve("curl_free", library->free, error) && ok;
    if (!ok) return nullptr;
    return library;
}

}  // namespace engine
