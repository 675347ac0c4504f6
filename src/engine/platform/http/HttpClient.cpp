/*
 * Runs one blocking libcurl transfer per call. Get and Post both hand over to Perform, which
 * checks the address, configures a fresh easy handle, runs it and sorts the ending into an
 * HttpResult outcome. While it runs, libcurl calls WriteBody and Progress, which share one
 * Transfer on Perform's stack: the first collects the body and enforces the size limit, the second
 * watches the cancel flag.
 */
#include "engine/platform/http/HttpClient.h"

#include <memory>

#include "engine/platform/AppVersion.h"
#include "engine/platform/http/CurlLibrary.h"

namespace engine {

namespace {

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

// The body may arrive in pieces, and the size is checked before each append, so it never grows
// past maxBytes. With a limit of 65536 and 65000 bytes held, a piece of 536 is kept and one of 537
// ends the transfer. libcurl reports that abort only as a write error, hence the tooLarge flag.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0;  // aborts the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which Perform reports as
// Canceled. With no cancel flag it lets the transfer go on.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    return transfer.cancel && transfer.cancel->load() ? 1 : 0;
}

// Empty when the address does not parse, which matches no allowed scheme. Text without a scheme
// fails too, since no flag asks libcurl to guess one.
std::string SchemeOf(const CurlLibrary& curl, const std::string& url) {
    const std::unique_ptr<CURLU, decltype(curl.url_cleanup)> handle(curl.url(), curl.url_cleanup);
    if (!handle || curl.url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
    char* scheme = nullptr;
    std::string result;
    if (curl.url_get(handle.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme) result = scheme;
    curl.free(scheme);
    return result;
}

HttpResult Perform(const std::string& url, const HttpLimits& limits, const bool allowFile,
                   const std::string_view* postBody, const std::string& contentType) {
    HttpResult result;
    const CurlLibrary* const library = CurlLibrary::Get();
    // Tested before the address, because IsAllowedUrl also answers false without the library and
    // would turn this into Refused. The outcome keeps its default, Network.
    if (!library) {
        result.error = CurlLibrary::LoadError();
        return result;
    }
    const CurlLibrary& lib = *library;
    if (!HttpClient::IsAllowedUrl(url, allowFile)) {
        result.outcome = HttpResult::Outcome::Refused;
        result.error = allowFile ? "only http, https and file addresses are fetched"
                                 : "only http and https addresses are used";
        return result;
    }
    const std::unique_ptr<CURL, decltype(lib.easy_cleanup)> curl(lib.easy_init(), lib.easy_cleanup);
    if (!curl) {
        result.error = "libcurl could not start a transfer";
        return result;
    }
    Transfer transfer{.body = {}, .maxBytes = limits.maxBytes, .tooLarge = false, .cancel = limits.cancel};
    const std::string userAgent = std::string(limits.product) + "/" + std::string(AppVersion::BuildText());
    CURL* h = curl.get();
    lib.easy_setopt(h, CURLOPT_URL, url.c_str());
    lib.easy_setopt(h, CURLOPT_PROTOCOLS_STR, allowFile ? "http,https,file" : "http,https");
    lib.easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easy_setopt(h, CURLOPT_MAXREDIRS, 3L);
    // Keeps libcurl from using signals for its timeouts; signals are process-wide and do not suit
    // transfers on worker threads.
    lib.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    lib.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
    lib.easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
    // Ends the transfer early when the announced size is too large; WriteBody catches a body whose
    // size was not announced.
    lib.easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    lib.easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
    lib.easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls the progress function only while this option is 0, so cancelling depends on
    // it.
    lib.easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    lib.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Progress);
    lib.easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    lib.easy_setopt(h, CURLOPT_USERAGENT, userAgent.c_str());
    std::unique_ptr<curl_slist, decltype(lib.slist_free_all)> headers(nullptr, lib.slist_free_all);
    if (postBody) {
        headers.reset(lib.slist_append(nullptr, ("Content-Type: " + contentType).c_str()));
        lib.easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
        // libcurl keeps the pointer without copying, so the caller's body must stay in place until
        // easy_perform returns. The size is passed because a string_view need not end in a null
        // byte.
        lib.easy_setopt(h, CURLOPT_POSTFIELDS, postBody->data());
        lib.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
    }

    const CURLcode code = lib.easy_perform(h);
    lib.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    // tooLarge is tested first, or the write error caused by WriteBody would be reported as
    // Network.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.outcome = HttpResult::Outcome::TooLarge;
        result.error = "the response is larger than " + std::to_string(limits.maxBytes) + " bytes";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.outcome = HttpResult::Outcome::Canceled;
        result.error = "canceled";
    } else if (code != CURLE_OK) {
        result.outcome = HttpResult::Outcome::Network;
        result.error = lib.easy_strerror(code);
    } else if (result.status != 0 && (result.status < 200 || result.status >= 300)) {
        result.outcome = HttpResult::Outcome::HttpStatus;
        result.error = "HTTP status " + std::to_string(result.status);
    } else {
        result.outcome = HttpResult::Outcome::Ok;
        result.body = std::move(transfer.body);
    }
    return result;
}

}  // namespace

void HttpClient::GlobalInit() {
    CurlLibrary::Get();
}

bool HttpClient::IsAllowedUrl(const std::string_view url, const bool allowFile) {
    const CurlLibrary* const library = CurlLibrary::Get();
    if (!library) return false;
    const std::string scheme = SchemeOf(*library, std::string(url));
    return scheme == "http" || scheme == "https" || (allowFile && scheme == "file");
}

HttpResult HttpClient::Get(const std::string_view url, const HttpLimits& limits, const bool allowFile) {
    return Perform(std::string(url), limits, allowFile, nullptr, {});
}

HttpResult HttpClient::Post(const std::string_view url, const std::string_view body, const std::string_view contentType,
                            const HttpLimits& limits) {
    return Perform(std::string(url), limits, false, &body, std::string(contentType));
}

}  // namespace engine
