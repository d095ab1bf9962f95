/*
 * Exercises HttpClient end to end against servers on loopback: a plain HTTP one with scripted
 * replies and a TLS one run by the openssl tool. A request built by makeRequest carries a callback
 * that copies what it sees into an Outcome. The tests run the scheduler's queue through pumpUntil,
 * since answers are expected on the main thread, and then compare the Outcomes. Loading libcurl
 * and ending the process can't be repeated within one process, so the two tests about them run
 * their bodies in child processes.
 */
#include "engine/services/HttpClient.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/services/Director.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "engine/services/Scheduler.h"
#include "tests/engine/FreshProcess.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Holds copies, so a test can look at an answer after its request and response are gone.
// makeRequest fills it by position, so the order of the fields here must match the list there.
struct Outcome {
    bool succeed = false;
    long status = 0;
    std::string body;
    std::string error;
    std::string tag;
    bool onMainThread = false;
    bool requestMatches = false;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        client = std::make_unique<HttpClient>();
        // Even added together, 2 s and 5 s stay under the 8 s that pumpUntil waits by default, so
        // a stalled request can report its timeout before fetch gives up.
        client->setTimeoutForConnect(2.0);
        client->setTimeoutForRead(5.0);
    }
    void TearDown() override {
        // The client goes while the server still stands, then the pool lets go of what the test
        // left in it.
        client.reset();
        AutoreleasePool::getInstance()->clear();
    }

    // Runs the main-thread queue the way each frame does, until `done` or the time is up.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 8s) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            Director::getInstance()->getScheduler()->runFunctionsQueued();
            // Asked after the queue has run and before the deadline is looked at, so even a limit
            // of 0 gives one full pass, and an answer delivered in the last pass still counts.
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(2ms);
        }
    }

    // The callback holds `outcomes` by reference, so the vector must outlive any delivery.
    // `target` is the owner that cancelRequestsForTarget looks for; null means none.
    HttpRequest* makeRequest(const std::string& url, std::vector<Outcome>& outcomes, void* target = nullptr) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setTag("VideoList");
        auto mainThread = std::this_thread::get_id();
        // The request is captured as a plain pointer and only compared, so the callback adds no
        // reference that would keep the request alive.
        request->setResponseCallback(target, [&outcomes, request, mainThread](HttpClient*, HttpResponse* response) {
            outcomes.push_back({response->isSucceed(), response->getResponseCode(), response->getResponseDataString(),
                                response->getErrorBuffer(), response->getHttpRequest()->getTag(),
                                std::this_thread::get_id() == mainThread, response->getHttpRequest() == request});
        });
        return request;
    }

    // Sends one request and waits for its answer; nullopt means that none came within pumpUntil's
    // default limit.
    std::optional<Outcome> fetch(const std::string& url) {
        std::vector<Outcome> outcomes;
        client->send(makeRequest(url, outcomes));
        AutoreleasePool::getInstance()->clear(); // the client alone keeps the request alive
        if (!pumpUntil([&] { return !outcomes.empty(); })) return std::nullopt;
        // The condition is never true, so this pumps for the full 20 ms: a second callback for the
        // same request would show up as a size of 2 below.
        pumpUntil([] { return false; }, 20ms);
        EXPECT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(client->getInFlightCount(), 0u);
        return outcomes.front();
    }

    // Declared before the client, so it is built first and destroyed last.
    LoopbackHttpServer server;
    std::unique_ptr<HttpClient> client;
};

} // namespace

TEST_F(HttpClientTest, OutcomesOfAnswersAndFailures) {
    // The length is given because the text holds nul bytes: 4+1+4+1+4+1 = 15. Without it the
    // string would end at the first nul, as "line".
    const std::string binary("line\0with\0nuls\xff", 15);
    const std::size_t cap = 1000;
    client->setMaxResponseBytes(cap);
    server.on("/ok", LoopbackHttpServer::answer(200, binary));
    server.on("/empty", LoopbackHttpServer::answer(204, ""));
    // The limit is inclusive: 1000 bytes pass here, while the 1001 of /huge fail.
    server.on("/at-cap", LoopbackHttpServer::answer(200, std::string(cap, 'a')));
    server.on("/error", LoopbackHttpServer::answer(500, "server trouble"));
    server.on("/huge", LoopbackHttpServer::answer(200, std::string(cap + 1, 'h')));
    auto unannounced = LoopbackHttpServer::answer(200, std::string(cap * 4, 'u'));
    // With no length announced, the client can find the body too long only by counting bytes as
    // they arrive.
    unannounced.sendLength = false;
    server.on("/huge-unannounced", unannounced);
    server.on("/to-http", LoopbackHttpServer::answer(302, "", {"Location: " + server.url("/ok")}));

    int closedPort;
    {
        // This server lives just long enough to lend its port number, which then stands for an
        // address where nobody listens.
        LoopbackHttpServer gone;
        closedPort = gone.getPort();
    }

    struct Case {
        std::string url;
        bool succeed;
        long status;
        std::string body;
    };
    // A status of 0 means that no HTTP answer came. A body over the limit keeps its status of 200
    // but fails with an empty body, not a cut one, whereas the 500 answer still hands over its
    // text.
    const Case cases[] = {
        {server.url("/ok"), true, 200, binary},
        {server.url("/empty"), true, 204, ""},
        {server.url("/at-cap"), true, 200, std::string(cap, 'a')},
        {server.url("/missing"), false, 404, ""},
        {server.url("/error"), false, 500, "server trouble"},
        {server.url("/huge"), false, 200, ""},
        {server.url("/huge-unannounced"), false, 200, ""},
        // Redirects are followed only to https.
        {server.url("/to-http"), false, 302, ""},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", false, 0, ""},
        {"ftp://127.0.0.1/file", false, 0, ""},
    };
    // One client serves the whole table, so a failed case must not spoil the next.
    for (const auto& c : cases) {
        auto outcome = fetch(c.url);
        ASSERT_TRUE(outcome) << c.url << " never completed";
        EXPECT_EQ(outcome->succeed, c.succeed) << c.url;
        EXPECT_EQ(outcome->status, c.status) << c.url;
        EXPECT_EQ(outcome->body, c.body) << c.url;
        // The error text is empty exactly when the request succeeded, so a 404 must bring one too.
        EXPECT_EQ(outcome->error.empty(), c.succeed) << c.url << ": " << outcome->error;
        EXPECT_EQ(outcome->tag, "VideoList");
        EXPECT_TRUE(outcome->onMainThread);
        EXPECT_TRUE(outcome->requestMatches);
    }
}

TEST_F(HttpClientTest, AServerThatNeverAnswersTimesOut) {
    LoopbackHttpServer::Reply silent;
    silent.hang = true;
    server.on("/silent", silent);
    client->setTimeoutForRead(0.3);

    auto started = std::chrono::steady_clock::now();
    auto outcome = fetch(server.url("/silent"));
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->succeed);
    EXPECT_EQ(outcome->status, 0);
    EXPECT_FALSE(outcome->error.empty());
    // 4 s lies below the 5 s read timeout from SetUp, so passing shows that the 0.3 s set above
    // took effect.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
}

TEST_F(HttpClientTest, CompletionNeverReachesAnOwnerThatIsGone) {
    // The replies wait until the owner is gone, however slowly the test runs.
    auto slow = LoopbackHttpServer::answer(200, "late");
    slow.held = true;
    server.on("/slow", slow);

    // An owner that cancels its requests when it goes, as a scene does.
    struct Owner {
        HttpClient* client;
        ~Owner() { client->cancelRequestsForTarget(this); }
    };
    std::vector<Outcome> outcomes;
    std::vector<Outcome> kept;
    // The temporary is copied into the heap object and then destroyed, so its destructor also
    // cancels, but for its own address and before anything has been sent.
    auto owner = std::make_unique<Owner>(Owner{client.get()});
    client->send(makeRequest(server.url("/slow"), outcomes, owner.get()));
    // A different target, to show that cancelling for the owner leaves the requests of others
    // alone.
    client->send(makeRequest(server.url("/slow"), kept, &kept));
    HttpRequest* cancelledByHand = makeRequest(server.url("/slow"), outcomes);
    // The test's own reference keeps the pointer valid for cancel() after the pool is cleared;
    // release() below balances it.
    cancelledByHand->retain();
    client->send(cancelledByHand);
    AutoreleasePool::getInstance()->clear();

    owner.reset();
    cancelledByHand->cancel();
    cancelledByHand->release();
    // Opened only after both cancellations, so no answer can overtake them.
    server.release();

    // Cancelled requests must leave the in-flight count too, not just the one that is answered.
    ASSERT_TRUE(pumpUntil([&] { return client->getInFlightCount() == 0; }));
    pumpUntil([] { return false; }, 300ms);
    EXPECT_TRUE(outcomes.empty());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].body, "late");
}

TEST_F(HttpClientTest, DestroyingTheClientDropsQueuedAndRunningRequests) {
    LoopbackHttpServer::Reply silent;
    silent.hang = true;
    server.on("/silent", silent);
    server.on("/ok", LoopbackHttpServer::answer(200, "fast"));
    // libcurl starts on the main thread: one answer first, so the two below are under way without more pumping.
    ASSERT_TRUE(fetch(server.url("/ok")));
    std::vector<Outcome> outcomes;
    client->send(makeRequest(server.url("/silent"), outcomes));
    client->send(makeRequest(server.url("/ok"), outcomes));
    // Let the fast answer arrive and wait in the main-thread queue.
    auto deadline = std::chrono::steady_clock::now() + 5s;
    // Three are expected: the fetch above, /silent and the second /ok.
    while (server.getRequestCount() < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    ASSERT_EQ(server.getRequestCount(), 3);
    // The server's count says that a request arrived, not that its answer got back. Nothing pumps
    // meanwhile, so a finished answer stays undelivered.
    std::this_thread::sleep_for(200ms);

    auto started = std::chrono::steady_clock::now();
    client.reset();
    // Well below the 5 s read timeout, so the destructor can't have waited for the silent transfer
    // to time out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    // Runs whatever is still queued now that the client is gone; none of it may call back.
    pumpUntil([] { return false; }, 100ms);
    EXPECT_TRUE(outcomes.empty());
}

namespace {

// A real TLS server on loopback with a certificate nobody vouches for, run by the openssl tool.
class UntrustedTlsServer {
public:
    // Each early return leaves _pid at -1, so isRunning() is false and the test is skipped.
    UntrustedTlsServer() {
        char pattern[] = "/tmp/plinkit-tls-XXXXXX";
        if (!mkdtemp(pattern)) return;
        // Set as soon as the directory exists, so the destructor removes it even when a later step
        // fails.
        _dir = pattern;
        // The certificate is self-signed, and -nodes leaves the key without a passphrase, so the
        // server can start unattended.
        const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" +
                                 _dir + "/key.pem' -out '" + _dir + "/cert.pem' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return;
        _port = freePort();
        _pid = fork();
        if (_pid == 0) {
            std::string accept = "127.0.0.1:" + std::to_string(_port);
            std::string cert = _dir + "/cert.pem", key = _dir + "/key.pem";
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            // With -www the server answers HTTP requests with a page, so a client that accepted
            // the certificate would get a status instead of 0.
            execlp("openssl", "openssl", "s_server", "-accept", accept.c_str(), "-cert", cert.c_str(), "-key",
                   key.c_str(), "-www", "-quiet", static_cast<char*>(nullptr));
            // Reached only if execlp fails. _exit ends the child without running the exit handlers
            // and destructors it inherited from the test process.
            _exit(127);
        }
        // Up to 200 tries 10 ms apart, about 2 s, for the server to start listening.
        for (int i = 0; i < 200 && !accepting(); ++i)
            std::this_thread::sleep_for(10ms);
    }
    ~UntrustedTlsServer() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            // Reaps the child, so it has ended before its files are removed.
            waitpid(_pid, nullptr, 0);
        }
        if (!_dir.empty()) std::filesystem::remove_all(_dir);
    }
    bool isRunning() const { return _pid > 0 && accepting(); }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(_port) + "/"; }

private:
    // The port is left at 0 in bind, so the kernel picks a free one, and getsockname reads back
    // which.
    static int freePort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        close(fd);
        return ntohs(address.sin_port);
    }
    // A bare TCP connect, with no TLS handshake, tells whether something listens on the port.
    bool accepting() const {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        close(fd);
        return ok;
    }

    std::string _dir;
    int _port = 0;
    // Stays -1 until fork; the destructor signals only positive values, because kill treats 0 and
    // -1 as groups of processes.
    pid_t _pid = -1;
};

} // namespace

TEST_F(HttpClientTest, AServerWhoseCertificateNobodyVouchesForIsRefused) {
    UntrustedTlsServer tls;
    if (!tls.isRunning()) GTEST_SKIP() << "no openssl tool to run a TLS server with";
    auto outcome = fetch(tls.url());
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->succeed);
    EXPECT_EQ(outcome->status, 0);
    EXPECT_FALSE(outcome->error.empty());
}

// libcurl, and the dozens of libraries it brings, are loaded by the worker with the first request that goes, not with
// the app: a launch does not wait for them, nor, while the client is held, for any request. Checked in a fresh
// process (the test binary run again), where nothing has sent a request before.
TEST_F(HttpClientTest, LibcurlIsLoadedWithTheFirstRequestThatGoes) {
    // In this style the child runs the test from its start, SetUp included, so the client and
    // server inside the block are its own. A plain fork would inherit a libcurl that an earlier
    // test had loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    server.on("/ok", LoopbackHttpServer::answer(200, "fine"));
    EXPECT_EXIT(
        {
            if (isMapped("libcurl")) {
                std::fprintf(stderr, "libcurl is loaded before any request\n");
                // Each step that can fail has its own exit code, 1 to 3; only 0 passes.
                endFreshProcess(1);
            }
            std::vector<Outcome> outcomes;
            client->setHeld(true);
            client->send(makeRequest(server.url("/ok"), outcomes));
            AutoreleasePool::getInstance()->clear();
            pumpUntil([] { return false; }, 200ms);
            if (isMapped("libcurl") || server.getRequestCount() != 0 || !outcomes.empty()) {
                std::fprintf(stderr, "a held client loaded libcurl or sent its request\n");
                endFreshProcess(2);
            }
            client->setHeld(false);
            if (!pumpUntil([&] { return !outcomes.empty(); }) || !outcomes[0].succeed || outcomes[0].body != "fine" ||
                !isMapped("libcurl")) {
                std::fprintf(stderr, "the request let go did not load libcurl and get its answer\n");
                endFreshProcess(3);
            }
            endFreshProcess(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Without libcurl the app runs on, and each request is answered on the main thread with a failure that says why.
TEST_F(HttpClientTest, WithoutLibcurlEveryRequestFailsAndSaysSo) {
    client = std::make_unique<HttpClient>("libcurl-that-is-not-there.so.4");
    server.on("/ok", LoopbackHttpServer::answer(200, "fine"));
    // Two rounds, so that a request sent after the library has already failed to load is answered
    // as well.
    for (int i = 0; i < 2; ++i) {
        auto outcome = fetch(server.url("/ok"));
        ASSERT_TRUE(outcome) << "request " << i << " never completed";
        EXPECT_FALSE(outcome->succeed);
        EXPECT_EQ(outcome->status, 0);
        EXPECT_NE(outcome->error.find("libcurl-that-is-not-there"), std::string::npos) << outcome->error;
        EXPECT_TRUE(outcome->onMainThread);
        EXPECT_TRUE(outcome->requestMatches);
    }
    EXPECT_EQ(server.getRequestCount(), 0);
}

// The process may end at any moment after its first request: while the worker is still loading libcurl, while
// libcurl starts, or with the transfer under way. Each time it ends cleanly: nothing libcurl or its TLS library
// set up is torn down under the worker still using it. Checked in fresh processes (the test binary run again), each
// ending a little later after the request than the one before.
TEST_F(HttpClientTest, TheProcessEndsCleanlyAtAnyMomentAfterItsFirstRequest) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    LoopbackHttpServer::Reply silent;
    silent.hang = true;
    server.on("/silent", silent);
    // 41 children, from 0 to 40 ms. At 0, pumpUntil still runs the queue once before the process
    // ends.
    for (int waitMs = 0; waitMs <= 40; ++waitMs) {
        SCOPED_TRACE("ending " + std::to_string(waitMs) + " ms after the request");
        // The block uses the shared client, not the fixture's. std::exit doesn't unwind the stack,
        // so `outcomes` and the fixture are not destroyed on the way out.
        EXPECT_EXIT(
            {
                std::vector<Outcome> outcomes;
                HttpClient::getInstance()->send(makeRequest(server.url("/silent"), outcomes));
                pumpUntil([] { return false; }, std::chrono::milliseconds(waitMs));
                endFreshProcess(0);
            },
            ::testing::ExitedWithCode(0), "");
    }
}
