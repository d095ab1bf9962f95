/*
 * Serves canned HTTP replies to a client under test from a real socket on the local machine. One
 * thread accepts connections and starts another for each, which reads the request head, looks up
 * the reply by path and sends it at once, after a delay, on release, or not at all. The reply
 * table, request count and connection list are shared under _mutex. Two pipes carry the stop and
 * release signals; their bytes are never read, so a signal once given stays visible to every
 * waiting thread.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const char* reasonFor(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

void sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error return instead of a SIGPIPE that would end the test process.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace

LoopbackHttpServer::Reply LoopbackHttpServer::answer(int status, std::string body, std::vector<std::string> headers) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.headers = std::move(headers);
    return reply;
}

LoopbackHttpServer::LoopbackHttpServer() {
    if (::pipe(_stopPipe) != 0 || ::pipe(_releasePipe) != 0) throw std::runtime_error("pipe");
    _listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below, so several
    // servers can run at once.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (_listenFd < 0 || ::bind(_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(_listenFd, 16) != 0 || ::getsockname(_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on the loopback interface");
    _port = ntohs(address.sin_port);
    // Started last, when the socket already listens and the port is known, so a client can connect
    // as soon as the constructor returns.
    _acceptor = std::thread([this] { _accept(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    char stop = 1;
    [[maybe_unused]] ssize_t written = ::write(_stopPipe[1], &stop, 1);
    // The acceptor is joined first so that no connection can be added while the list is walked.
    // The descriptors are closed only after every thread that polls them has ended.
    _acceptor.join();
    for (auto& connection : _connections)
        connection.join();
    ::close(_listenFd);
    ::close(_stopPipe[0]);
    ::close(_stopPipe[1]);
    ::close(_releasePipe[0]);
    ::close(_releasePipe[1]);
}

void LoopbackHttpServer::on(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(_mutex);
    // A second reply for the same path replaces the first; requests already being answered keep
    // their own copy.
    _replies[path] = std::move(reply);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

int LoopbackHttpServer::getRequestCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requestCount;
}

void LoopbackHttpServer::release() {
    // The byte stays in the pipe, so this frees every held reply, including those requested later.
    char released = 1;
    [[maybe_unused]] ssize_t written = ::write(_releasePipe[1], &released, 1);
}

bool LoopbackHttpServer::_waitForRelease() const {
    pollfd fds[2] = {{_releasePipe[0], POLLIN, 0}, {_stopPipe[0], POLLIN, 0}};
    // Stop wins when both signals are present, so a server being destroyed does not send held
    // replies.
    return ::poll(fds, 2, -1) > 0 && !fds[1].revents;
}

bool LoopbackHttpServer::_waitForStop(int timeoutMs) const {
    pollfd stop{_stopPipe[0], POLLIN, 0};
    // A timeout of -1 waits without limit. False means the time ran out, or poll failed, with no
    // stop seen.
    return ::poll(&stop, 1, timeoutMs) > 0;
}

void LoopbackHttpServer::_accept() {
    for (;;) {
        pollfd fds[2] = {{_listenFd, POLLIN, 0}, {_stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents) return;
        int fd = ::accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(_mutex);
        _connections.emplace_back([this, fd] { _serve(fd); });
    }
}

void LoopbackHttpServer::_serve(int fd) {
    std::string request;
    // The head may arrive in pieces, even split inside the blank line that ends it, so the whole
    // text is searched each time. A request body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {_stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) <= 0 || fds[1].revents) break;
        char buffer[4096];
        ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    std::size_t pathStart = request.find(' ');
    std::size_t pathEnd = pathStart == std::string::npos ? pathStart : request.find(' ', pathStart + 1);
    // The path is the text between the first two spaces: "GET /a?x=1 HTTP/1.1" gives "/a?x=1", so
    // a query is part of the key. A malformed request gives an empty path.
    std::string path = pathEnd == std::string::npos ? "" : request.substr(pathStart + 1, pathEnd - pathStart - 1);

    Reply reply;
    {
        // The reply is copied and the lock dropped before any waiting, so a held reply does not
        // block on() or getRequestCount(). The count rises before the answer is sent and includes
        // unknown paths.
        std::lock_guard<std::mutex> lock(_mutex);
        ++_requestCount;
        auto found = _replies.find(path);
        if (found != _replies.end())
            reply = found->second;
        else
            reply.status = 404;
    }
    bool answers = true;
    // The modes are checked in this order, so hang overrides held and held overrides a delay. A
    // hanging request keeps its connection open, without a byte sent, until the server is
    // destroyed.
    if (reply.hang) {
        _waitForStop(-1);
        answers = false;
    } else if (reply.held) {
        answers = _waitForRelease();
    } else if (reply.delayMs > 0) {
        answers = !_waitForStop(reply.delayMs);
    }
    if (answers) {
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonFor(reply.status) + "\r\n";
        // Without a length the client can tell the end of the body only by the connection closing.
        if (reply.sendLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        for (const auto& header : reply.headers)
            head += header + "\r\n";
        head += "Connection: close\r\n\r\n";
        sendAll(fd, head + reply.body);
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}
