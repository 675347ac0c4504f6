#include "engine/platform/http/HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "engine/platform/AppVersion.h"

namespace engine {

namespace {

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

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

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    return transfer.cancel && transfer.cancel->load() ? 1 : 0;
}

std::string SchemeOf(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
    char* scheme = nullptr;
    std::string result;
    if (curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme) result = scheme;
    curl_free(scheme);
    return result;
}

HttpResult Perform(const std::string& url, const HttpLimits& limits, const bool allowFile,
                   const std::string_view* postBody, const std::string& contentType) {
    HttpClient::GlobalInit();
    HttpResult result;
    if (!HttpClient::IsAllowedUrl(url, allowFile)) {
        result.outcome = HttpResult::Outcome::Refused;
        result.error = allowFile ? "only http, https and file addresses are fetched"
                                 : "only http and https addresses are used";
        return result;
    }
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        result.error = "libcurl could not start a transfer";
        return result;
    }
    Transfer transfer{.body = {}, .maxBytes = limits.maxBytes, .tooLarge = false, .cancel = limits.cancel};
    const std::string userAgent = std::string(limits.product) + "/" + std::string(AppVersion::BuildText());
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, allowFile ? "http,https,file" : "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(h, CURLOPT_USERAGENT, userAgent.c_str());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, &curl_slist_free_all);
    if (postBody) {
        headers.reset(curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str()));
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, postBody->data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
    }

    const CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.outcome = HttpResult::Outcome::TooLarge;
        result.error = "the response is larger than " + std::to_string(limits.maxBytes) + " bytes";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.outcome = HttpResult::Outcome::Canceled;
        result.error = "canceled";
    } else if (code != CURLE_OK) {
        result.outcome = HttpResult::Outcome::Network;
        result.error = curl_easy_strerror(code);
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
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HttpClient::IsAllowedUrl(const std::string_view url, const bool allowFile) {
    const std::string scheme = SchemeOf(std::string(url));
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
