#include "engine/services/HttpClient.h"

#include "engine/backend/SharedLibrary.h"
#include "engine/base/Log.h"
#include "engine/services/Director.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "engine/services/Scheduler.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdlib>

namespace engine {

namespace {

constexpr const char* kLogTag = "HttpClient";
// Longest sleep of the worker in one poll; a wake-up ends it sooner.
constexpr int kIdlePollMilliseconds = 1000;

long milliseconds(double seconds) {
    // Rounds to the nearest millisecond, so 0.0016 s gives 2. A result of 0 does not mean "at
    // once": libcurl takes it as its default connect timeout, or as no limit on the total time.
    return seconds > 0 ? static_cast<long>(seconds * 1000.0 + 0.5) : 0;
}

} // namespace

// The libcurl functions the client calls, found in the library the worker loads.
struct HttpClient::Curl {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_global_cleanup) globalCleanup;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_wakeup) multiWakeup;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_strerror) easyStrerror;

    // Empty when the library and all its functions were found, else why not. The library stays loaded for the
    // process: it and the TLS library below it keep process-wide state.
    std::string load(const std::string& file) {
        SharedLibrary library;
        if (!library.load(file)) return library.getError();
        const bool found = library.find(globalInit, "curl_global_init") &&
                           library.find(globalCleanup, "curl_global_cleanup") &&
                           library.find(multiInit, "curl_multi_init") &&
                           library.find(multiCleanup, "curl_multi_cleanup") &&
                           library.find(multiAddHandle, "curl_multi_add_handle") &&
                           library.find(multiRemoveHandle, "curl_multi_remove_handle") &&
                           library.find(multiPerform, "curl_multi_perform") &&
                           library.find(multiInfoRead, "curl_multi_info_read") &&
                           library.find(multiPoll, "curl_multi_poll") &&
                           library.find(multiWakeup, "curl_multi_wakeup") &&
                           library.find(easyInit, "curl_easy_init") &&
                           library.find(easySetopt, "curl_easy_setopt") &&
                           library.find(easyGetinfo, "curl_easy_getinfo") &&
                           library.find(easyCleanup, "curl_easy_cleanup") &&
                           library.find(easyStrerror, "curl_easy_strerror");
        return found ? std::string() : library.getError();
    }
};

// What the worker needs of a request, copied on the main thread: the worker never touches a Ref object.
struct HttpClient::Transfer {
    std::uint64_t id = 0;
    std::string url;
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
    std::size_t maxBytes = 0;
    // Shared with the request, so the worker can still read the flag after the request has been
    // released.
    std::shared_ptr<std::atomic<bool>> cancelled;
    std::vector<char> body;
    bool overflowed = false;
    // libcurl writes here and the callbacks point at the whole struct, so a Transfer must stay at
    // one address while its easy handle lives; it is passed around by unique_ptr for that.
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
    // With a limit of 1000 and 900 bytes held, a chunk of 100 is kept and one of 101 stops the
    // transfer. The flag lets resultOf tell this from other write errors.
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

CURL* makeEasy(const HttpClient::Curl& curl, HttpClient::Transfer& t) {
    CURL* easy = curl.easyInit();
    if (!easy) return nullptr;
    // Called through a pointer, so without the header's checks of each value's type: longs, curl_off_t and
    // pointers exactly as the options want them.
    auto set = curl.easySetopt;
    set(easy, CURLOPT_URL, t.url.c_str());
    set(easy, CURLOPT_HTTPGET, 1L);
    set(easy, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    // A name lookup runs on a thread of its own that cannot be interrupted; at the end of the process its handle is
    // let go instead of waited for, which could take the resolver's whole time-out when no name server answers.
    set(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
    set(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    set(easy, CURLOPT_FOLLOWLOCATION, 1L);
    set(easy, CURLOPT_MAXREDIRS, HttpClient::kMaxRedirects);
    set(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    set(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    set(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    set(easy, CURLOPT_CONNECTTIMEOUT_MS, t.connectTimeoutMs);
    set(easy, CURLOPT_TIMEOUT_MS, t.totalTimeoutMs);
    set(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
    set(easy, CURLOPT_USERAGENT, "Plinkit/" PLINKIT_VERSION);
    set(easy, CURLOPT_WRITEFUNCTION, onBody);
    set(easy, CURLOPT_WRITEDATA, &t);
    set(easy, CURLOPT_NOPROGRESS, 0L);
    set(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    set(easy, CURLOPT_XFERINFODATA, &t);
    set(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    set(easy, CURLOPT_PRIVATE, &t);
    return easy;
}

HttpClient::Result resultOf(const HttpClient::Curl& curl, HttpClient::Transfer& t, CURLcode code) {
    HttpClient::Result result;
    result.id = t.id;
    if (t.easy) curl.easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &result.status);
    result.body = std::move(t.body);
    if (t.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "response body larger than " + std::to_string(t.maxBytes) + " bytes";
        result.body.clear();
    } else if (code != CURLE_OK) {
        result.error = t.errorBuffer[0] ? t.errorBuffer : curl.easyStrerror(code);
    } else if (result.status < 200 || result.status > 299) {
        result.error = "HTTP status " + std::to_string(result.status);
    }
    result.succeeded = result.error.empty();
    return result;
}

} // namespace

namespace {

// The process-wide client: the process may end with its worker still running.
HttpClient* gProcessClient = nullptr;

} // namespace

HttpClient* HttpClient::getInstance() {
    // Destroyed at exit; once libcurl has started, an exit handler stops the worker earlier (see _startCurl).
    static HttpClient* const instance = [] {
        static HttpClient client;
        gProcessClient = &client;
        return &client;
    }();
    return instance;
}

HttpClient::HttpClient(std::string curlLibrary) : _curlLibrary(std::move(curlLibrary)) {}

HttpClient::~HttpClient() {
    _stop();
    for (auto& [id, request] : _inFlight)
        request->release();
}

void HttpClient::_stop() {
    *_alive = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake();
    if (_worker.joinable()) _worker.join();
}

void HttpClient::_stopProcessClient() {
    if (gProcessClient) gProcessClient->_stop();
}

void HttpClient::_wake() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_multi) _curl->multiWakeup(static_cast<CURLM*>(_multi));
    _wakeUp.notify_one();
}

void HttpClient::_ensureWorker() {
    if (!_worker.joinable()) _worker = std::thread([this] { _runWorker(); });
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    auto transfer = std::make_unique<Transfer>();
    transfer->id = _nextId++;
    transfer->url = request->getUrl();
    transfer->connectTimeoutMs = milliseconds(_connectTimeoutSeconds);
    transfer->totalTimeoutMs = milliseconds(_totalTimeoutSeconds);
    transfer->maxBytes = _maxResponseBytes;
    transfer->cancelled = request->getCancelFlag();
    _inFlight[transfer->id] = request;
    bool held = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _pending.push_back(std::move(transfer));
        held = _held;
    }
    if (held) return;
    _ensureWorker();
    _wake();
}

void HttpClient::setHeld(bool held) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _held = held;
        if (held || _pending.empty()) return;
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
        // Once the entry is gone, a result that still arrives for this id is ignored by _complete.
        it = _inFlight.erase(it);
        request->cancel();
        request->release();
    }
    _wake();
}

void HttpClient::cancelAllRequests() {
    // Emptied before any release, so nothing that runs during the loop meets a request already
    // given up.
    auto inFlight = std::move(_inFlight);
    _inFlight.clear();
    for (auto& [id, request] : inFlight) {
        request->cancel();
        request->release();
    }
    _wake();
}

void HttpClient::_post(Result result) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_stopping) return;
    Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [this, alive = _alive, result = std::move(result)] {
            if (*alive) _complete(result);
        });
}

void HttpClient::_runWorker() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_stopping) return; // ended before the first transfer began: nothing to load
    }
    auto curl = std::make_unique<Curl>();
    const std::string missing = curl->load(_curlLibrary);
    if (!missing.empty()) {
        Log::printf(LogPriority::Info, kLogTag, "no HTTP, every request fails: %s", missing.c_str());
        _failTransfers(missing);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _curl = std::move(curl);
    }
    Director::getInstance()->getScheduler()->performFunctionInMainThread([this, alive = _alive] {
        if (*alive) _startCurl();
    });
    std::unique_lock<std::mutex> lock(_mutex);
    _wakeUp.wait(lock, [this] { return _stopping || _multi || !_startError.empty(); });
    auto* multi = static_cast<CURLM*>(_multi);
    const std::string why = _startError;
    lock.unlock();
    if (!multi) {
        if (why.empty()) return; // ended before libcurl started
        Log::printf(LogPriority::Info, kLogTag, "no HTTP, every request fails: %s", why.c_str());
        _failTransfers(why);
        return;
    }
    _runTransfers(*_curl, multi);
    lock.lock();
    _multi = nullptr;
    lock.unlock();
    _curl->multiCleanup(multi);
    _curl->globalCleanup();
}

// On the main thread, with the library loaded. Starting libcurl starts its TLS library, which registers its own end
// at exit; the process-wide client lives until exit and stops its worker first, through an exit handler registered
// after that one (handlers run last first). Registered from the worker, the handler could come too late: an exit
// between the two would end the TLS library under the worker.
void HttpClient::_startCurl() {
    std::string why;
    CURLM* multi = nullptr;
    if (_curl->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        why = "libcurl does not start";
    } else if (!(multi = _curl->multiInit())) {
        _curl->globalCleanup();
        why = "libcurl does not start";
    }
    if (multi && this == gProcessClient) {
        static const bool registered = std::atexit(&HttpClient::_stopProcessClient) == 0;
        if (!registered) Log::write(LogPriority::Warn, kLogTag, "the end of the process may not wait for HTTP");
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _multi = multi;
        _startError = why;
    }
    _wakeUp.notify_one();
}

void HttpClient::_runTransfers(const Curl& curl, void* multiHandle) {
    auto* multi = static_cast<CURLM*>(multiHandle);
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> arrived;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping) break;
            if (!_held) arrived.swap(_pending);
        }
        for (auto& transfer : arrived) {
            transfer->easy = makeEasy(curl, *transfer);
            if (!transfer->easy || curl.multiAddHandle(multi, transfer->easy) != CURLM_OK) {
                if (transfer->easy) curl.easyCleanup(transfer->easy);
                transfer->easy = nullptr;
                _post(resultOf(curl, *transfer, CURLE_FAILED_INIT));
                continue;
            }
            CURL* easy = transfer->easy;
            active[easy] = std::move(transfer);
        }
        int running = 0;
        curl.multiPerform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl.multiInfoRead(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            auto found = active.find(easy);
            if (found == active.end()) continue;
            _post(resultOf(curl, *found->second, message->data.result));
            curl.multiRemoveHandle(multi, easy);
            curl.easyCleanup(easy);
            active.erase(found);
        }
        curl.multiPoll(multi, nullptr, 0, kIdlePollMilliseconds, nullptr);
    }
    for (auto& [easy, transfer] : active) {
        curl.multiRemoveHandle(multi, easy);
        curl.easyCleanup(easy);
    }
}

// Without libcurl each request still gets its answer: a failure that says why.
void HttpClient::_failTransfers(const std::string& why) {
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> arrived;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wakeUp.wait(lock, [this] { return _stopping || (!_held && !_pending.empty()); });
            if (_stopping) return;
            arrived.swap(_pending);
        }
        for (auto& transfer : arrived) {
            Result result;
            result.id = transfer->id;
            result.error = "no HTTP: " + why;
            _post(std::move(result));
        }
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
