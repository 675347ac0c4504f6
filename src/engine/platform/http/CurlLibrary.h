#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace engine {

// libcurl, loaded when the first transfer or address check needs it rather than linked: the library
// and the two dozen it pulls in cost the start-up a noticeable share of its first frame, and most
// sessions never go online. Only the header's types and constants are compiled in.
struct CurlLibrary {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_free) free = nullptr;

    // The system's libcurl, loaded and set up (curl_global_init) on the first call from any thread;
    // null, for the whole run, when it cannot be loaded (the game then plays offline). Later calls
    // only read it.
    static const CurlLibrary* Get();
    // Why Get() is null ("" while it is not).
    static const std::string& LoadError();

    // Loads `soname` and resolves every entry point; null with `error` set when the library is missing
    // or lacks one. The library stays loaded for the process (worker threads may use it to the end).
    static std::unique_ptr<const CurlLibrary> Open(const char* soname, std::string& error);
};

}  // namespace engine
