/*
 * Ties a response to its request: the constructor's retain, balanced in the destructor, keeps the
 * request alive as long as the response.
 */
#include "engine/services/HttpResponse.h"

#include "engine/services/HttpRequest.h"

namespace engine {

HttpResponse* HttpResponse::create(HttpRequest* request) {
    auto* response = new HttpResponse(request);
    response->autorelease();
    return response;
}

HttpResponse::HttpResponse(HttpRequest* request) : _request(request) {
    if (_request) _request->retain();
}

HttpResponse::~HttpResponse() {
    if (_request) _request->release();
}

} // namespace engine
