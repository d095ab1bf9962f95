/*
 * Builds autoreleased requests and cancels them by raising a flag shared with the transfer thread
 * and dropping the callback.
 */
#include "engine/services/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

void HttpRequest::setResponseCallback(void* target, Callback callback) {
    _target = target;
    _callback = std::move(callback);
}

void HttpRequest::cancel() {
    *_cancelled = true;
    _callback = nullptr;
}

} // namespace engine
