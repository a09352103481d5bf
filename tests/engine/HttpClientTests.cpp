/*
 * Drives HttpClient against real TLS servers on the loopback address and checks what its
 * completions report. A test sends requests, then runs frames through WaitFor or TickUntil,
 * because completions are delivered by the frame and not by Send. Completions stores the answers
 * in order of arrival, and the tests check their exact number, so a lost or doubled completion
 * shows up. The cases cover certificates, timeouts, restarts, compression, ordering and
 * cancelling; a last test covers Gzip by itself.
 */
#include "engine/HttpClient.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

#include "engine/Gzip.h"
#include "tests/support/AppFixture.h"
#include "tests/support/GzipText.h"
#include "tests/support/TestBackend.h"

namespace quorlin::test {
namespace {

using engine::HttpClient;
using engine::HttpClientSettings;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

// Collects the completions of requests and where they ran.
struct Completions {
    // Both vectors grow together: threads[i] is where responses[i] was delivered. There is no
    // lock, as completions are expected on the thread that runs the frames.
    std::vector<HttpResponse> responses;
    std::vector<std::thread::id> threads;

    // The returned function holds a pointer to this object, which must therefore outlive the
    // requests. The response is copied, since the parameter is just a reference.
    HttpClient::Completion Add() {
        return [this](const HttpResponse& r) {
            responses.push_back(r);
            threads.push_back(std::this_thread::get_id());
        };
    }
    // At least n, so that a surplus completion does not keep the wait from ending; the tests
    // compare the exact size afterwards.
    bool Count(size_t n) const { return responses.size() >= n; }
};

// A GET carries neither body nor content type, the last two fields.
HttpRequest Get(const std::string& url) { return {HttpMethod::Get, url, "", ""}; }

class HttpClientTest : public AppFixture {
protected:
    // Runs frames until n completions arrived, then a few more frames so that
    // a second completion of the same request would be seen.
    void WaitFor(size_t n, std::chrono::milliseconds limit = 10s) {
        // A failed ASSERT leaves this helper but not the calling test, so callers check the number
        // of responses themselves before they index into it.
        ASSERT_TRUE(TickUntil([&] { return completions.Count(n); }, limit)) << "no completion arrived";
        TickFor(100ms);
    }

    // Clients are local to the test bodies, so they are destroyed before the server and the
    // completions, which belong to the fixture.
    TestBackend server;
    Completions completions;
};

TEST_F(HttpClientTest, GetWithClientCertificateAnswersOnTheMainThreadAfterAFrame) {
    HttpClient client(server.ClientSettings());
    client.Send(Get(server.Url("/api/v1/location")), completions.Add());
    // The completion never runs inside Send or outside the frame's dispatcher.
    std::this_thread::sleep_for(200ms);
    // The pause ran no frame, so even an answer that has already arrived must still be waiting.
    EXPECT_TRUE(completions.responses.empty());

    WaitFor(1);
    ASSERT_EQ(completions.responses.size(), 1u);
    const HttpResponse& r = completions.responses[0];
    EXPECT_TRUE(r.Received) << r.Error;
    EXPECT_EQ(r.Status, 200);
    EXPECT_EQ(nlohmann::json::parse(r.Body), TestBackend::DefaultLocation());
    EXPECT_EQ(completions.threads[0], std::this_thread::get_id());
}

TEST_F(HttpClientTest, RefusedTlsEndsInExactlyOneErrorCompletion) {
    const CertificateSet& foreign = ForeignCertificates();
    // A case spoils one aspect of settings that otherwise work, so the refusal can be put down to
    // that aspect.
    struct Case {
        const char* name;
        std::function<void(HttpClientSettings&)> change;
    };
    const std::vector<Case> cases = {
        {"no client certificate", [](HttpClientSettings& s) { s.ClientCertFile.clear(); }},
        {"client certificate of another CA",
         [&](HttpClientSettings& s) {
             // File and password are replaced together: the file can still be opened, and what is
             // wrong is the CA behind it.
             s.ClientCertFile = foreign.ClientP12.string();
             s.ClientCertPassword = foreign.Password;
         }},
        {"server not signed by the trusted CA", [&](HttpClientSettings& s) { s.CaFile = foreign.CaFile.string(); }},
        {"wrong certificate password", [](HttpClientSettings& s) { s.ClientCertPassword = "WrongPassword123"; }},
        {"missing certificate file", [](HttpClientSettings& s) { s.ClientCertFile += ".missing"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the collected responses in place, so the count starts from zero for the next
        // case.
        completions = {};
        HttpClientSettings settings = server.ClientSettings();
        c.change(settings);
        // Made anew in each round, so no connection from an earlier case can be reused.
        HttpClient client(settings);
        client.Send(Get(server.Url("/api/v1/location")), completions.Add());
        WaitFor(1);
        ASSERT_EQ(completions.responses.size(), 1u);
        EXPECT_FALSE(completions.responses[0].Received);
        // No HTTP answer came back, so there is no status to report; the reason is in Error.
        EXPECT_EQ(completions.responses[0].Status, 0);
        EXPECT_FALSE(completions.responses[0].Error.empty());
    }
    // Nothing of the refused connections reached a handler.
    for (const std::string& line : server.LogLines())
        EXPECT_EQ(line.find("/api/v1/location"), std::string::npos) << line;
}

TEST_F(HttpClientTest, HostNameMustMatchTheServerCertificate) {
    const CertificateSet& other = OtherHostCertificates();
    TestBackend otherServer(other);
    HttpClientSettings settings;
    settings.CaFile = other.CaFile.string();
    settings.ClientCertFile = other.ClientP12.string();
    settings.ClientCertPassword = other.Password;
    HttpClient client(settings);
    const std::string port = std::to_string(otherServer.Server().Port());
    client.Send(Get("https://localhost:" + port + "/api/v1/location"), completions.Add());
    client.Send(Get("https://127.0.0.1:" + port + "/api/v1/location"), completions.Add());
    WaitFor(2);
    ASSERT_EQ(completions.responses.size(), 2u);
    EXPECT_FALSE(completions.responses[0].Received);
    // The text must speak of the name; an error about trust or the client certificate would mean
    // that the wrong check had failed.
    EXPECT_NE(completions.responses[0].Error.find("certificate subject name"), std::string::npos)
        << completions.responses[0].Error;
    EXPECT_EQ(completions.responses[1].Status, 200) << completions.responses[1].Error;
}

TEST_F(HttpClientTest, SlowServerHitsTheTotalTimeout) {
    // The three times depend on each other: the client gives up after 300 ms, the test waits at
    // most 3 s, and the server would answer after 5 s. A completion within the wait can thus only
    // come from the client's own timeout.
    server.Server().SetDelay(5s);
    HttpClientSettings settings = server.ClientSettings();
    settings.TotalTimeout = 300ms;
    HttpClient client(settings);
    client.Send(Get(server.Url("/api/v1/location")), completions.Add());
    // Well before the server would answer.
    WaitFor(1, 3s);
    ASSERT_EQ(completions.responses.size(), 1u);
    EXPECT_FALSE(completions.responses[0].Received);
    EXPECT_NE(completions.responses[0].Error.find("timed out"), std::string::npos) << completions.responses[0].Error;
}

TEST_F(HttpClientTest, ServerDownThenUpAnswersTheNextRequest) {
    HttpClient client(server.ClientSettings());
    client.Send(Get(server.Url("/api/v1/location")), completions.Add());
    WaitFor(1);
    server.Server().Stop();
    // The same client is kept on purpose. Its earlier connection is gone, and the request must end
    // in an error completion instead of staying open.
    client.Send(Get(server.Url("/api/v1/location")), completions.Add());
    WaitFor(2);
    ASSERT_EQ(completions.responses.size(), 2u);
    EXPECT_FALSE(completions.responses[1].Received);

    ASSERT_TRUE(server.Server().Start());
    // One failure must not spoil the client: without being rebuilt it reaches the restarted
    // server.
    client.Send(Get(server.Url("/api/v1/location")), completions.Add());
    WaitFor(3);
    ASSERT_EQ(completions.responses.size(), 3u);
    EXPECT_EQ(completions.responses[2].Status, 200) << completions.responses[2].Error;
}

TEST_F(HttpClientTest, NewConnectionAfterAnIdleCloseResumesTheTlsSession) {
    HttpClient client(server.ClientSettings());
    client.Send(Get(server.Url("/api/v1/location")), completions.Add());
    WaitFor(1);
    // The server closes idle connections after a second; the next request
    // connects anew and offers the earlier session.
    std::this_thread::sleep_for(1500ms);
    client.Send(Get(server.Url("/api/v1/location")), completions.Add());
    WaitFor(2);
    ASSERT_EQ(completions.responses.size(), 2u);
    EXPECT_EQ(completions.responses[1].Status, 200) << completions.responses[1].Error;
}

TEST_F(HttpClientTest, PostSendsBodyAndStatusComesBackAsIs) {
    HttpClient client(server.ClientSettings());
    // Quotes, a backslash and SQL text are in there to show that the body reaches the server's
    // storage byte for byte, which the last check compares.
    const std::string payload =
        R"({"event_order":1,"event_name":"nubo_app_launch","user_id":"a'b\"c; DROP TABLE events;--"})";
    client.Send({HttpMethod::Post, server.Url("/api/v1/event"), payload, "application/json"}, completions.Add());
    // An error status is still an answer: Received is true and Status is 400. Received turns false
    // when no response came at all.
    client.Send({HttpMethod::Post, server.Url("/api/v1/event"), "not json", "application/json"}, completions.Add());
    WaitFor(2);
    // Set after the first two requests have completed, so that it affects just the third.
    server.Server().SetFailStatus(503);
    client.Send({HttpMethod::Post, server.Url("/api/v1/event"), payload, "application/json"}, completions.Add());
    WaitFor(3);

    ASSERT_EQ(completions.responses.size(), 3u);
    EXPECT_EQ(completions.responses[0].Status, 200);
    EXPECT_TRUE(completions.responses[1].Received);
    EXPECT_EQ(completions.responses[1].Status, 400);
    EXPECT_TRUE(completions.responses[2].Received);
    EXPECT_EQ(completions.responses[2].Status, 503);
    // One entry from three posts: neither the 400 nor the 503 left anything in the store.
    EXPECT_EQ(server.StoredPayloads(), std::vector<std::string>{payload});
}

TEST_F(HttpClientTest, HeadAndCompressedAnswers) {
    std::string text;
    // Nearly identical rows compress well, which gives the size check at the end a wide margin.
    for (int i = 0; i < 2000; ++i) text += "row " + std::to_string(i) + " of the level index\n";
    server.AddContent("app/Android/1/Android/remote_catalog.json", "{\"text\":\"" + std::string(4000, 'x') + "\"}");
    server.AddContent("app/levels.txt", text);
    HttpClient client(server.ClientSettings());
    client.Send({HttpMethod::Head, server.Url("/app/Android/1/Android/remote_catalog.json"), "", ""},
                completions.Add());
    // The ".gz" name was never added as content, so the server answers 404.
    client.Send({HttpMethod::Head, server.Url("/app/Android/1/Android/remote_catalog.json.gz"), "", ""},
                completions.Add());
    client.Send(Get(server.Url("/app/levels.txt")), completions.Add());
    WaitFor(3);
    ASSERT_EQ(completions.responses.size(), 3u);
    EXPECT_EQ(completions.responses[0].Status, 200);
    EXPECT_TRUE(completions.responses[0].Body.empty());
    EXPECT_EQ(completions.responses[1].Status, 404);
    // The body equals the plain text although it travelled compressed, so the client has unpacked
    // it before the completion.
    EXPECT_EQ(completions.responses[2].Body, text);
    // The server compressed the text on the wire (its log counts the bytes sent).
    const auto lines = server.LogLines();
    const auto sent = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("GET /app/levels.txt 200") != std::string::npos;
    });
    ASSERT_NE(sent, lines.end());
    // The byte count is the last field of the log line, hence the cut after the final space.
    const size_t bytes = std::stoul(sent->substr(sent->rfind(' ') + 1));
    EXPECT_LT(bytes, text.size() / 2);
}

TEST_F(HttpClientTest, OverlappingRequestsEachCompleteOnceInOrder) {
    HttpClient client(server.ClientSettings());
    std::vector<int> order;
    for (int i = 0; i < 20; ++i) {
        const std::string body = "{\"event_order\":" + std::to_string(i) + "}";
        // Odd numbers post and even ones get, so 20 requests include 10 posts, the number of
        // stored payloads expected below.
        HttpRequest request = i % 2
                                  ? HttpRequest{HttpMethod::Post, server.Url("/api/v1/event"), body, "application/json"}
                                  : Get(server.Url("/api/v1/location"));
        // i is captured by value, so a completion reports the number of its own request; order is
        // shared by reference and must outlive the client's work.
        client.Send(std::move(request), [&order, i](const HttpResponse& r) {
            EXPECT_EQ(r.Status, 200) << r.Error;
            order.push_back(i);
        });
    }
    ASSERT_TRUE(TickUntil([&] { return order.size() >= 20; }));
    // Gives a second completion of some request time to appear; it would make order longer than
    // expected.
    TickFor(100ms);
    std::vector<int> expected(20);
    for (int i = 0; i < 20; ++i) expected[i] = i;
    EXPECT_EQ(order, expected);
    EXPECT_EQ(server.StoredPayloads().size(), 10u);
}

TEST_F(HttpClientTest, OnlyHttpsAddressesAreFetched) {
    HttpClient client(server.ClientSettings());
    // Uses the server's real port, so that the scheme, not a dead address, is the reason for the
    // failure.
    client.Send(Get("http://127.0.0.1:" + std::to_string(server.Server().Port()) + "/api/v1/location"),
                completions.Add());
    client.Send(Get("file:///etc/passwd"), completions.Add());
    WaitFor(2);
    ASSERT_EQ(completions.responses.size(), 2u);
    // A refused address still gets its completion, with no answer and no content.
    for (const HttpResponse& r : completions.responses) {
        EXPECT_FALSE(r.Received);
        EXPECT_TRUE(r.Body.empty());
    }
}

TEST_F(HttpClientTest, DestroyedClientCancelsEveryRequestOnce) {
    server.Server().SetDelay(5s);
    {
        HttpClient client(server.ClientSettings());
        for (int i = 0; i < 3; ++i) client.Send(Get(server.Url("/api/v1/location")), completions.Add());
        // Lets the requests get under way without running a frame. The client is then destroyed at
        // the end of the block, long before the 5 s delay is over.
        std::this_thread::sleep_for(100ms);
    }
    // The client no longer exists here, yet its completions arrive in these frames. The 3 s limit
    // stays below the server's delay, so they cannot be late answers.
    WaitFor(3, 3s);
    ASSERT_EQ(completions.responses.size(), 3u);
    for (const HttpResponse& r : completions.responses) {
        EXPECT_FALSE(r.Received);
        EXPECT_EQ(r.Error, "request cancelled");
    }
}

// A client destroyed while a compressed answer is coming in ends that
// transfer once, as cancelled, and frees its decoder with it (the sanitizer
// run reports any allocation of the transfer left behind). The answer is a
// gzip stream larger than the loopback socket buffers can hold, so the
// server's write of its first part returns only once the client has read the
// headers and is decoding the body; the rest is held back until the client is
// gone.
TEST_F(HttpClientTest, DestroyedInTheMiddleOfACompressedAnswerCancelsItOnce) {
    // The fixed seed gives the same bytes in each run. Random bytes hardly compress, so the packed
    // data stays close to the full 16 MiB.
    std::mt19937 random(7);
    std::string noise(16 << 20, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    const std::string packed = Gzipped(noise);
    // The last 1024 bytes are kept back, so the client cannot reach the end of the stream.
    const size_t firstPart = packed.size() - 1024;

    std::mutex mutex;
    std::condition_variable changed;
    bool firstPartSent = false;
    bool released = false;
    const CertificateSet& certs = TestCertificates();
    // The client below uses the settings of the fixture's server, so this one needs certificates
    // from the CA those settings trust.
    httplib::SSLServer slow(certs.ServerCert.c_str(), certs.ServerKey.c_str(), certs.CaFile.c_str());
    ASSERT_TRUE(slow.is_valid());
    slow.Get("/packed", [&](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        // Announces the full length, so the client goes on expecting the bytes that are held back.
        res.set_content_provider(packed.size(), "application/octet-stream",
                                 [&](size_t offset, size_t, httplib::DataSink& sink) {
                                     // The provider is called again after a successful write, then
                                     // with offset equal to firstPart, and goes on to the wait
                                     // below.
                                     if (offset == 0) {
                                         if (!sink.write(packed.data(), firstPart)) return false;
                                         std::lock_guard lock(mutex);
                                         firstPartSent = true;
                                         changed.notify_all();
                                         return true;
                                     }
                                     std::unique_lock lock(mutex);
                                     // The wait has a limit, so a failing test cannot hold the
                                     // server thread forever. Returning false afterwards breaks
                                     // off the response without the remaining bytes.
                                     changed.wait_for(lock, 10s, [&] { return released; });
                                     return false;
                                 });
    });
    // Binding comes before the thread starts, so the port is known and open before the client
    // connects.
    const int port = slow.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { slow.listen_after_bind(); });

    {
        HttpClient client(server.ClientSettings());
        client.Send(Get("https://127.0.0.1:" + std::to_string(port) + "/packed"), completions.Add());
        // Declared after the client and therefore destroyed first: the mutex is free again by the
        // time the client's destructor runs.
        std::unique_lock lock(mutex);
        // EXPECT and not ASSERT: returning here would destroy a thread that has not been joined,
        // which ends the whole process.
        EXPECT_TRUE(changed.wait_for(lock, 20s, [&] { return firstPartSent; })) << "the answer never got under way";
    }
    {
        // Set after the client's block has ended, so the transfer is cut off by the client and not
        // by the server.
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    slow.stop();
    // The handler refers to local variables of this test, so the thread must have finished before
    // they go out of scope.
    serving.join();

    WaitFor(1, 3s);
    ASSERT_EQ(completions.responses.size(), 1u);
    EXPECT_FALSE(completions.responses[0].Received);
    EXPECT_EQ(completions.responses[0].Error, "request cancelled");
}

TEST_F(HttpClientTest, CertificatePasswordNeverReachesTheLogs) {
    const std::string password = TestCertificates().Password;
    // Makes sure that the text searched for below is a complete password.
    ASSERT_EQ(password.size(), 16u);
    HttpClientSettings wrong = server.ClientSettings();
    // Pairs another set's file with this server's password, to exercise the refused path as well
    // as the one that succeeds.
    wrong.ClientCertFile = ForeignCertificates().ClientP12.string();
    {
        // Both clients are gone before the logs are read, so whatever they write while closing is
        // searched too.
        HttpClient client(server.ClientSettings());
        HttpClient refused(wrong);
        client.Send(Get(server.Url("/api/v1/location")), completions.Add());
        refused.Send(Get(server.Url("/api/v1/location")), completions.Add());
        WaitFor(2);
    }
    ASSERT_EQ(completions.responses.size(), 2u);
    for (const HttpResponse& r : completions.responses) EXPECT_EQ(r.Error.find(password), std::string::npos);
    EXPECT_EQ(Logs().AllText().find(password), std::string::npos);
    for (const std::string& line : server.LogLines()) EXPECT_EQ(line.find(password), std::string::npos);
}

TEST(GzipTest, DecompressesCompleteDataOnly) {
    const std::string text = "{\"m_LocatorId\":\"AddressablesMainContentCatalog\"}" + std::string(10000, ' ');
    const std::string packed = Gzipped(text);
    EXPECT_EQ(engine::Gzip::Decompress(packed), text);
    // Empty content is a valid result, an empty string, and differs from the failures below, which
    // test false.
    EXPECT_EQ(engine::Gzip::Decompress(Gzipped("")), "");
    // Half a stream yields no result at all, not the part that could be unpacked.
    EXPECT_FALSE(engine::Gzip::Decompress(packed.substr(0, packed.size() / 2)));
    EXPECT_FALSE(engine::Gzip::Decompress(text));
    // The second argument limits the unpacked size. The text has more than 10000 characters, so a
    // limit of 100 makes the call fail instead of cutting the text short.
    EXPECT_FALSE(engine::Gzip::Decompress(packed, 100));
}

}  // namespace
}  // namespace quorlin::test
