#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for tests of code that downloads. Each connection
// gets one scripted reply; paths without a script answer 404.
class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::string> headers; // extra header lines, e.g. "Location: https://..."
        bool sendLength = true;           // false: the body ends when the connection closes
        bool hang = false;                // read the request, then never answer
        int delayMs = 0;                  // wait this long before answering
        bool held = false;                // answer only once release() has been called
    };
    static Reply answer(int status, std::string body, std::vector<std::string> headers = {});

    LoopbackHttpServer();  // listening when constructed
    ~LoopbackHttpServer(); // closes every connection, hanging ones too
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void on(const std::string& path, Reply reply);
    std::string url(const std::string& path) const; // "http://127.0.0.1:<port><path>"
    int getPort() const { return _port; }
    int getRequestCount() const;
    // Lets every held reply, now and later, be answered.
    void release();

private:
    void _accept();
    void _serve(int fd);
    bool _waitForStop(int timeoutMs) const; // true when the server is stopping
    bool _waitForRelease() const;           // false when the server stops first

    int _listenFd = -1;
    int _stopPipe[2] = {-1, -1};
    int _releasePipe[2] = {-1, -1}; // readable for good once released
    int _port = 0;
    mutable std::mutex _mutex;
    std::map<std::string, Reply> _replies;
    int _requestCount = 0;
    std::vector<std::thread> _connections;
    std::thread _acceptor;
};
