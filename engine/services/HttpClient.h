#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class HttpRequest;

// Asynchronous HTTP GET. Transfers run on one worker thread; every completion is handed to the main thread through
// the scheduler and calls the request's callback there, unless the request was cancelled in the meantime. TLS
// certificates are verified, time-outs and a body-size cap apply, and redirects are followed only to https.
// libcurl is loaded by the worker when the first request is sent, so neither the start of the process nor the main
// thread waits for it and the dozens of libraries it brings; the main thread only starts it, at its next frame, and
// the transfers wait for that. Without libcurl every request fails, saying why.
class HttpClient {
public:
    static HttpClient* getInstance();

    static constexpr const char* kCurlLibrary = "libcurl.so.4";

    // `curlLibrary`: the file name of the libcurl to load.
    explicit HttpClient(std::string curlLibrary = kCurlLibrary);
    // Abandons the transfers still running and drops their completions; safe at process exit, and prompt: a name
    // lookup still under way is let go, not waited for.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Retains the request until its callback has run or it was cancelled. Main thread.
    void send(HttpRequest* request);
    // While held, requests sent are kept and none starts (nor is libcurl loaded for them); letting go sends them, in
    // order. The host holds the client until its first frame is on screen, so that frame shares no time with it.
    void setHeld(bool held);
    // Cancels every request in flight whose callback belongs to the target; their callbacks are never called.
    void cancelRequestsForTarget(void* target);
    void cancelAllRequests();
    std::size_t getInFlightCount() const { return _inFlight.size(); }

    // Settings for requests sent from now on.
    void setTimeoutForConnect(double seconds) { _connectTimeoutSeconds = seconds; }
    double getTimeoutForConnect() const { return _connectTimeoutSeconds; }
    void setTimeoutForRead(double seconds) { _totalTimeoutSeconds = seconds; } // the whole transfer
    double getTimeoutForRead() const { return _totalTimeoutSeconds; }
    void setMaxResponseBytes(std::size_t bytes) { _maxResponseBytes = bytes; }
    std::size_t getMaxResponseBytes() const { return _maxResponseBytes; }

    static constexpr double kDefaultConnectTimeoutSeconds = 30.0;
    static constexpr double kDefaultTotalTimeoutSeconds = 60.0;
    static constexpr std::size_t kDefaultMaxResponseBytes = 1024 * 1024;
    static constexpr long kMaxRedirects = 5;

    struct Transfer;
    struct Result;
    struct Curl;

private:
    void _ensureWorker();
    void _stop();
    static void _stopProcessClient();
    void _runWorker();
    void _startCurl();
    void _runTransfers(const Curl& curl, void* multi);
    void _failTransfers(const std::string& why);
    void _post(Result result);
    void _complete(const Result& result);
    void _wake();

    // Main thread only: the requests this client retains, by transfer id.
    std::unordered_map<std::uint64_t, HttpRequest*> _inFlight;
    std::uint64_t _nextId = 1;
    double _connectTimeoutSeconds = kDefaultConnectTimeoutSeconds;
    double _totalTimeoutSeconds = kDefaultTotalTimeoutSeconds;
    std::size_t _maxResponseBytes = kDefaultMaxResponseBytes;

    const std::string _curlLibrary;

    // Shared with the worker.
    std::mutex _mutex;
    std::condition_variable _wakeUp; // for a worker waiting for libcurl's start, or without libcurl
    std::vector<std::unique_ptr<Transfer>> _pending;
    bool _held = false;
    bool _stopping = false;
    std::unique_ptr<Curl> _curl; // set by the worker once libcurl is loaded
    void* _multi = nullptr;      // the worker's multi handle, from libcurl's start until the worker ends
    std::string _startError;     // why libcurl did not start
    std::thread _worker;
    // Read by completions queued on the main thread: false once this client is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace engine
