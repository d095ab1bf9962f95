#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace engine {

class HttpRequest;

// The outcome of one request. It counts as succeeded only when the transfer finished without error and the server
// answered with a 2xx status; the body is kept as received either way.
class HttpResponse : public Ref {
public:
    static HttpResponse* create(HttpRequest* request); // autoreleased; retains the request
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    bool isSucceed() const { return _succeed; }
    void setSucceed(bool succeed) { _succeed = succeed; }
    long getResponseCode() const { return _responseCode; } // 0 when no answer came
    void setResponseCode(long code) { _responseCode = code; }
    const std::vector<char>& getResponseData() const { return _data; }
    std::string getResponseDataString() const { return std::string(_data.begin(), _data.end()); }
    void setResponseData(std::vector<char> data) { _data = std::move(data); }
    const std::string& getErrorBuffer() const { return _error; } // empty on success
    void setErrorBuffer(std::string error) { _error = std::move(error); }

private:
    explicit HttpResponse(HttpRequest* request);

    HttpRequest* _request;
    bool _succeed = false;
    long _responseCode = 0;
    std::vector<char> _data;
    std::string _error;
};

} // namespace engine
