/*
 * Runs WebRequest against a real HTTP server on the loopback address, one server per test. A test
 * creates a request, may set a callback or a limit, and then lets WebRequests deliver the result,
 * by PollUntilDone for one request or WaitAll for whatever is pending. The server answers on
 * threads of its own, and its handlers share only the atomic m_release with the test. TearDown
 * depends on its order: release the handlers, drain the requests, stop the server, join its
 * thread.
 */
#include "engine/net/WebRequest.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

using engine::WebRequest;
using engine::WebRequests;

namespace {

constexpr double kPatienceSeconds = 20;  // only a bound for a broken build, never a speed check

// The server, port and release flag are new for each test, because gtest builds a fresh fixture
// object every time. The pending requests belong to the static WebRequests calls instead, so
// TearDown has to drain them or they would reach into the next test.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With a count of 1 the server closes a connection after one reply. No server thread is
        // then left waiting for a second request on an idle connection, which would hold up stop
        // and join.
        m_server.set_keep_alive_max_count(1);
        m_server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        m_server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Header and body come back in one string, so a single comparison checks both: "next"
            // sent as text/plain returns as "text/plain|next".
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        m_server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        m_server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // 2000 sleeps of 5 ms cap the wait at about 10 seconds. Setting m_release ends it
            // within one sleep, so TearDown is not held up by a handler still running.
            for (int i = 0; i < 2000 && !m_release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("late", "text/plain");
        });
        // The number in the path is how many redirects are left: /hop/3 goes through /hop/2 and
        // /hop/1 to /hop/0, which answers "landed" after three redirects.
        m_server.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            int left = std::stoi(req.matches[1]);
            if (left > 0) {
                res.set_redirect("/hop/" + std::to_string(left - 1));
            } else {
                res.set_content("landed", "text/plain");
            }
        });
        // A server that never stops sending.
        m_server.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            // httplib calls the provider again as long as it returns true, and each call sends 16
            // KiB. The reply ends when m_release is set or when a write fails because the client
            // has gone.
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                static const std::string chunk(16 * 1024, 'x');
                return !m_release && sink.write(chunk.data(), chunk.size());
            });
        });
        // Binding before the thread starts makes the port known to Url. Letting the system choose
        // it keeps test runs on the same machine from colliding.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // A failed assertion leaves SetUp here, before the thread exists, which is why TearDown
        // asks whether the thread is joinable.
        ASSERT_GT(m_port, 0);
        // listen_after_bind blocks until stop is called, so it needs its own thread. The loop
        // below keeps a test from starting before the server is running.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void TearDown() override {
        // This comes first because a /slow or /endless handler that is still busy would delay the
        // join below.
        m_release = true;
        // Drained while the server is still up, so the remaining requests can end normally and
        // none is left pending for the next test.
        EXPECT_TRUE(WebRequests::WaitAll(kPatienceSeconds)) << "a test left requests running";
        m_server.stop();
        if (m_thread.joinable()) m_thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    httplib::Server m_server;
    std::thread m_thread;
    // Written by the test thread and read by the server's handler threads, hence atomic.
    std::atomic<bool> m_release{false};
    int m_port = 0;
};

TEST_F(WebRequestTest, GetReturnsTheBody) {
    auto request = WebRequest::Get(Url("/hello"), 10);
    EXPECT_FALSE(request->isDone()) << "nothing completes before Poll";
    ASSERT_TRUE(WebRequests::PollUntilDone(request, kPatienceSeconds));
    EXPECT_TRUE(request->ok()) << request->error();
    EXPECT_EQ(request->statusCode(), 200);
    EXPECT_EQ(request->body(), "hello");
    EXPECT_EQ(request->downloadedBytes(), 5);
    EXPECT_EQ(request->error(), "");
}

TEST_F(WebRequestTest, PostDeliversBodyAndContentType) {
    // The cases cover a JSON body, one with a zero byte inside, one of 200000 bytes and an empty
    // one. The explicit length 7 matters: without it the string would stop at the zero byte and
    // hold only "bin".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"([{"name":"game_start","params":{}}])", "application/json"},
        {std::string("bin\0ary", 7), "application/octet-stream"},
        {std::string(200000, 'p'), "text/plain"},
        {"", "application/json"},
    };
    for (const auto& [body, type] : cases) {
        SCOPED_TRACE(type + " " + std::to_string(body.size()));
        auto request = WebRequest::Post(Url("/echo"), body, type, 10);
        ASSERT_TRUE(WebRequests::PollUntilDone(request, kPatienceSeconds));
        EXPECT_TRUE(request->ok()) << request->error();
        EXPECT_EQ(request->body(), type + "|" + body);
    }
}

TEST_F(WebRequestTest, AReplyPastItsLimitIsCutOffAndFails) {
    struct Case {
        std::string path;
        int64_t limit;  // 0: leave the default
        bool ok;
    };
    // The limit is inclusive: the five bytes of "hello" pass at 5 and fail at 4. A limit of -1
    // does not cut the reply off.
    const std::vector<Case> cases = {
        {"/hello", 5, true},
        {"/hello", 4, false},
        {"/hello", -1, true},
        {"/endless", 1024, false},
        {"/endless", int64_t{1} << 20, false},
        {"/endless", 0, false},  // the default limit holds an endless body too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.limit));
        auto request = WebRequest::Get(Url(c.path), 10);
        if (c.limit != 0) request->SetMaxBodyBytes(c.limit);
        // Read back from the request so that the expected message also fits the row that leaves
        // the default in place. A limit of 4 gives "Response too large (over 4 bytes)".
        const int64_t limit = request->maxBodyBytes();
        ASSERT_TRUE(WebRequests::PollUntilDone(request, kPatienceSeconds));
        EXPECT_EQ(request->ok(), c.ok) << request->error();
        if (!c.ok) {
            EXPECT_EQ(request->error(), "Response too large (over " + std::to_string(limit) + " bytes)");
            EXPECT_EQ(request->downloadedBytes(), 0) << "nothing half-read is handed on";
        }
    }
    // This request is dropped without being polled. It stays pending, and the WaitAll in TearDown
    // finishes it.
    EXPECT_EQ(WebRequest::Get(Url("/hello"))->maxBodyBytes(), WebRequest::kDefaultMaxBodyBytes);
}

TEST_F(WebRequestTest, StatusOutside2xxIsNotOk) {
    // No handler is registered for /no-such-page, so httplib itself answers with 404.
    const std::vector<std::pair<std::string, long>> cases = {{"/fail", 500}, {"/no-such-page", 404}};
    for (const auto& [path, status] : cases) {
        SCOPED_TRACE(path);
        auto request = WebRequest::Get(Url(path), 10);
        ASSERT_TRUE(WebRequests::PollUntilDone(request, kPatienceSeconds));
        EXPECT_FALSE(request->ok());
        EXPECT_EQ(request->statusCode(), status);
        EXPECT_EQ(request->error(), "HTTP error " + std::to_string(status));
    }
    auto failed = WebRequest::Get(Url("/fail"), 10);
    WebRequests::PollUntilDone(failed, kPatienceSeconds);
    // An HTTP error keeps its body, unlike a reply that went past its limit, where nothing is
    // handed on.
    EXPECT_EQ(failed->body(), "boom") << "the error page is still readable";
}

TEST_F(WebRequestTest, RedirectsAreFollowedUpToThree) {
    // Three redirects are the most that succeed: /hop/3 needs exactly three and /hop/4 one more.
    // Both requests are pending together, and one WaitAll finishes them.
    auto three = WebRequest::Get(Url("/hop/3"), 10);
    auto four = WebRequest::Get(Url("/hop/4"), 10);
    ASSERT_TRUE(WebRequests::WaitAll(kPatienceSeconds));
    EXPECT_TRUE(three->ok()) << three->error();
    EXPECT_EQ(three->body(), "landed");
    EXPECT_FALSE(four->ok());
    EXPECT_FALSE(four->error().empty());
}

TEST_F(WebRequestTest, RefusedConnectionIsReported) {
    // A bound socket that never listens: connecting to it is refused, and no one else can take the port.
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    // The port was left at 0 for bind, so the system picked one, and getsockname is how the test
    // learns which.
    ASSERT_EQ(getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    auto request = WebRequest::Get(url, 10);
    ASSERT_TRUE(WebRequests::PollUntilDone(request, kPatienceSeconds));
    // Closed only after the request is done, because the open socket is what keeps the port
    // reserved during the connection attempt.
    close(sock);
    EXPECT_FALSE(request->ok());
    // No HTTP reply ever arrived, so there is no status to report and it stays 0.
    EXPECT_EQ(request->statusCode(), 0);
    EXPECT_NE(request->error().find("connect"), std::string::npos) << request->error();
}

TEST_F(WebRequestTest, SlowServerTimesOut) {
    // The handler holds its reply for about 10 seconds, far beyond the 0.3 allowed here, so the
    // timeout ends the request first.
    auto request = WebRequest::Get(Url("/slow"), 0.3);
    ASSERT_TRUE(WebRequests::PollUntilDone(request, kPatienceSeconds));
    EXPECT_FALSE(request->ok());
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
    EXPECT_EQ(request->body(), "");
}

TEST_F(WebRequestTest, OnlyWebAddressesAreFetched) {
    // Besides foreign schemes, the list has an address with no scheme, one with a single slash and
    // one with no host. All of them are refused without a connection.
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/", "", "gopher://127.0.0.1/",
                                  "127.0.0.1/hello", "http:/127.0.0.1/", "http://"}) {
        SCOPED_TRACE(url);
        int calls = 0;
        auto request = WebRequest::Get(url, 10);
        // Set on a request that is already done but not yet delivered, so it still waits for Poll.
        // Once a request has been delivered, a callback runs inside SetOnComplete instead.
        request->SetOnComplete([&calls](WebRequest&) { ++calls; });
        EXPECT_TRUE(request->isDone()) << "refused at once";
        EXPECT_FALSE(request->ok());
        EXPECT_EQ(request->error(), "Unsupported Protocol");
        EXPECT_EQ(calls, 0) << "the callback waits for Poll";
        WebRequests::Poll();
        EXPECT_EQ(calls, 1);
    }
    auto post = WebRequest::Post("file:///tmp/x", "data", "text/plain", 10);
    EXPECT_TRUE(post->isDone());
    EXPECT_FALSE(post->ok());
}

TEST_F(WebRequestTest, CallbackRunsOnceFromPollEvenWhenTheCallerLetsGo) {
    int calls = 0;
    std::string seen;
    {
        auto request = WebRequest::Get(Url("/hello"), 10);
        request->SetOnComplete([&](WebRequest& done) {
            ++calls;
            seen = done.body();
        });
    }
    // The caller's handle went away with the block above, so it is the pending list that keeps the
    // request and its callback alive.
    EXPECT_EQ(WebRequests::PendingCount(), 1u);
    ASSERT_TRUE(WebRequests::WaitAll(kPatienceSeconds));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "hello");
    // A further Poll must not deliver the same request a second time.
    WebRequests::Poll();
    EXPECT_EQ(calls, 1);
}

TEST_F(WebRequestTest, CallbackSetAfterDeliveryRunsAtOnce) {
    auto request = WebRequest::Get(Url("/hello"), 10);
    ASSERT_TRUE(WebRequests::PollUntilDone(request, kPatienceSeconds));
    int calls = 0;
    request->SetOnComplete([&calls](WebRequest&) { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST_F(WebRequestTest, CallbacksMayChainRequestsAndThrowingOnesAreContained) {
    std::string chained;
    auto first = WebRequest::Get(Url("/hello"), 10);
    first->SetOnComplete([&](WebRequest&) {
        // Created while the first callback is being delivered. WaitAll has to wait for requests
        // added during its own polling too, or chained would still be empty when it returns.
        auto second = WebRequest::Post(Url("/echo"), "next", "text/plain", 10);
        second->SetOnComplete([&](WebRequest& done) { chained = done.body(); });
    });
    auto throwing = WebRequest::Get(Url("/hello"), 10);
    // The exception must stop inside the polling code. If it came out of WaitAll, this test would
    // fail and other callbacks could be skipped.
    throwing->SetOnComplete([](WebRequest&) { throw std::runtime_error("handler bug"); });
    ASSERT_TRUE(WebRequests::WaitAll(kPatienceSeconds));
    EXPECT_EQ(chained, "text/plain|next");
}

TEST_F(WebRequestTest, AbortEndsATransferInProgress) {
    // The limit of 30 outlasts the handler's 10 seconds, so it is Abort and not a timeout that
    // ends the transfer.
    auto request = WebRequest::Get(Url("/slow"), 30);
    int calls = 0;
    request->SetOnComplete([&calls](WebRequest&) { ++calls; });
    WebRequests::Poll();
    EXPECT_FALSE(request->isDone()) << "Poll returns while the server is still answering";
    request->Abort();
    // Abort marks the request done without waiting for a Poll. The callback has run exactly once
    // by the end of the next Poll.
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->ok());
    EXPECT_EQ(request->error(), "Request aborted");
    WebRequests::Poll();
    EXPECT_EQ(calls, 1);
    request->Abort();  // no effect once done
    EXPECT_EQ(request->error(), "Request aborted");
}

}  // namespace
