#include "engine/services/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/services/Director.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "engine/services/Scheduler.h"

#include <curl/curl.h>

#include <atomic>

namespace engine {

namespace {

constexpr const char* kLogTag = "HttpClient";
constexpr int kIdlePollMilliseconds = 1000;

long milliseconds(double seconds) {
    return seconds > 0 ? static_cast<long>(seconds * 1000.0 + 0.5) : 0;
}

} // namespace

// What the worker needs of a request, copied on the main thread: the worker never touches a Ref object.
struct HttpClient::Transfer {
    std::uint64_t id = 0;
    std::string url;
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
    std::size_t maxBytes = 0;
    std::shared_ptr<std::atomic<bool>> cancelled;
    std::vector<char> body;
    bool overflowed = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* easy = nullptr;
};

struct HttpClient::Result {
    std::uint64_t id = 0;
    bool succeeded = false;
    long status = 0;
    std::vector<char> body;
    std::string error;
};

namespace {

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<HttpClient::Transfer*>(user);
    std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->overflowed = true;
        return 0; // makes the transfer fail
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<HttpClient::Transfer*>(user);
    return *transfer->cancelled ? 1 : 0; // abandons a transfer whose request was cancelled
}

CURL* makeEasy(HttpClient::Transfer& t) {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    // A name lookup runs on a thread of its own that cannot be interrupted; at the end of the process its handle is
    // let go instead of waited for, which could take the resolver's whole time-out when no name server answers.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, HttpClient::kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, t.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Plinkit/" PLINKIT_VERSION);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    return easy;
}

HttpClient::Result resultOf(HttpClient::Transfer& t, CURLcode code) {
    HttpClient::Result result;
    result.id = t.id;
    if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &result.status);
    result.body = std::move(t.body);
    if (t.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "response body larger than " + std::to_string(t.maxBytes) + " bytes";
        result.body.clear();
    } else if (code != CURLE_OK) {
        result.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    } else if (result.status < 200 || result.status > 299) {
        result.error = "HTTP status " + std::to_string(result.status);
    }
    result.succeeded = result.error.empty();
    return result;
}

} // namespace

HttpClient* HttpClient::getInstance() {
    // Destroyed at exit, which stops the worker before the libraries it uses are torn down.
    static HttpClient instance;
    return &instance;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    *_alive = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake();
    if (_worker.joinable()) _worker.join();
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
    curl_global_cleanup();
    for (auto& [id, request] : _inFlight)
        request->release();
}

void HttpClient::_wake() {
    if (_multi) curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

void HttpClient::_ensureWorker() {
    if (!_worker.joinable()) _worker = std::thread([this] { _runWorker(); });
}

void HttpClient::send(HttpRequest* request) {
    if (!request || !_multi) return;
    request->retain();
    auto transfer = std::make_unique<Transfer>();
    transfer->id = _nextId++;
    transfer->url = request->getUrl();
    transfer->connectTimeoutMs = milliseconds(_connectTimeoutSeconds);
    transfer->totalTimeoutMs = milliseconds(_totalTimeoutSeconds);
    transfer->maxBytes = _maxResponseBytes;
    transfer->cancelled = request->getCancelFlag();
    _inFlight[transfer->id] = request;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _pending.push_back(std::move(transfer));
    }
    _ensureWorker();
    _wake();
}

void HttpClient::cancelRequestsForTarget(void* target) {
    for (auto it = _inFlight.begin(); it != _inFlight.end();) {
        HttpRequest* request = it->second;
        if (request->getTarget() != target) {
            ++it;
            continue;
        }
        it = _inFlight.erase(it);
        request->cancel();
        request->release();
    }
    _wake();
}

void HttpClient::cancelAllRequests() {
    auto inFlight = std::move(_inFlight);
    _inFlight.clear();
    for (auto& [id, request] : inFlight) {
        request->cancel();
        request->release();
    }
    _wake();
}

void HttpClient::_runWorker() {
    auto* multi = static_cast<CURLM*>(_multi);
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    auto post = [this](Result result) {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_stopping) return;
        Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [this, alive = _alive, result = std::move(result)] {
                if (*alive) _complete(result);
            });
    };
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> arrived;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping) break;
            arrived.swap(_pending);
        }
        for (auto& transfer : arrived) {
            transfer->easy = makeEasy(*transfer);
            if (!transfer->easy || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
                if (transfer->easy) curl_easy_cleanup(transfer->easy);
                transfer->easy = nullptr;
                post(resultOf(*transfer, CURLE_FAILED_INIT));
                continue;
            }
            CURL* easy = transfer->easy;
            active[easy] = std::move(transfer);
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            auto found = active.find(easy);
            if (found == active.end()) continue;
            post(resultOf(*found->second, message->data.result));
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            active.erase(found);
        }
        curl_multi_poll(multi, nullptr, 0, kIdlePollMilliseconds, nullptr);
    }
    for (auto& [easy, transfer] : active) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
}

void HttpClient::_complete(const Result& result) {
    auto found = _inFlight.find(result.id);
    if (found == _inFlight.end()) return; // cancelled through the client
    HttpRequest* request = found->second;
    _inFlight.erase(found);
    if (!request->isCancelled() && request->getCallback()) {
        // The caller says what a failure means to the person (an offline run is no fault); the engine's note is
        // for whoever debugs it.
        if (!result.succeeded)
            Log::printf(LogPriority::Debug, kLogTag, "request \"%s\" failed: %s", request->getTag().c_str(),
                        result.error.c_str());
        HttpResponse* response = HttpResponse::create(request);
        response->setSucceed(result.succeeded);
        response->setResponseCode(result.status);
        response->setResponseData(result.body);
        response->setErrorBuffer(result.error);
        // The callback may send or cancel other requests; this one stays alive until it returns.
        auto callback = request->getCallback();
        callback(this, response);
    }
    request->release();
}

} // namespace engine
