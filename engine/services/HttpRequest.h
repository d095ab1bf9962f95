#pragma once

#include "engine/base/Ref.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class HttpClient;
class HttpResponse;

// One GET of a URL, handed to HttpClient::send, which retains it until it completes or is cancelled.
class HttpRequest : public Ref {
public:
    enum class Type { GET };
    // Called on the main thread with an autoreleased response.
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    static HttpRequest* create(); // autoreleased

    Type getRequestType() const { return _type; }
    void setRequestType(Type type) { _type = type; }
    const std::string& getUrl() const { return _url; }
    void setUrl(const std::string& url) { _url = url; }
    const std::string& getTag() const { return _tag; }
    void setTag(const std::string& tag) { _tag = tag; }

    // The target is the callback's owner (not retained): HttpClient::cancelRequestsForTarget(owner), called from the
    // owner's destructor, makes sure the callback never reaches it once it is gone.
    void setResponseCallback(void* target, Callback callback);
    void setResponseCallback(Callback callback) { setResponseCallback(nullptr, std::move(callback)); }
    void* getTarget() const { return _target; }
    const Callback& getCallback() const { return _callback; }

    // After this the callback is never called; a transfer still running is abandoned.
    void cancel();
    bool isCancelled() const { return *_cancelled; }
    // Shared with the transfer thread, which must not touch the request itself.
    std::shared_ptr<std::atomic<bool>> getCancelFlag() const { return _cancelled; }

private:
    HttpRequest() = default;

    Type _type = Type::GET;
    std::string _url;
    std::string _tag;
    void* _target = nullptr;
    Callback _callback;
    std::shared_ptr<std::atomic<bool>> _cancelled = std::make_shared<std::atomic<bool>>(false);
};

} // namespace engine
