/*
 * Checks the backend's request helper and its settings loader. BackendHelperTest sends requests to
 * a local test server, ticks frames until the callbacks have arrived, and compares what Outcomes
 * collected with the log. BackendSettingsTest sends no requests: it writes settings.json, sets
 * environment variables and reads the result of BackendSettings::Load. Settings for a request are
 * written before it is sent, and after the restart where a test changes them between runs.
 */
#include "game/Modules/Utility/Backend/BackendHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "game/Modules/Utility/Backend/BackendSettings.h"
#include "tests/support/BackendFixture.h"

namespace quorlin {
namespace {
using namespace std::chrono_literals;
using engine::LogLevel;

// What the two callbacks of requests received, in order.
struct Outcomes {
    // Kept as lists and not as flags, so that a second callback for the same request shows up as a
    // wrong count.
    std::vector<std::string> successes;
    std::vector<std::string> errors;
    size_t Total() const { return successes.size() + errors.size(); }
    // The callback holds a pointer to this object, which therefore has to outlive the request and
    // stay where it is. Assigning a fresh Outcomes to the same variable keeps the address valid.
    BackendHelper::Callback Success() {
        return [this](const std::string& body) { successes.push_back(body); };
    }
    BackendHelper::Callback Error() {
        return [this](const std::string& text) { errors.push_back(text); };
    }
};

class BackendHelperTest : public test::BackendFixture {
protected:
    // Waits for n callbacks, then a few frames more so that a second callback
    // of the same request would be seen.
    void WaitFor(size_t n) {
        // n counts the callbacks since outcomes was last emptied, not since this call. A failed
        // assertion here leaves only this function, so tests check a list's size themselves before
        // they index it.
        ASSERT_TRUE(test::TickUntil([&] { return outcomes.Total() >= n; })) << "no callback arrived";
        test::TickFor(100ms);
    }
    std::string Location() const { return BackendHelper::GetBackendUrl(BackendHelper::LocationPath); }

    Outcomes outcomes;
};

TEST_F(BackendHelperTest, OnlyStatus200IsSuccess) {
    BackendHelper::Init();
    BackendHelper::Get(Location(), outcomes.Success(), outcomes.Error());
    WaitFor(1);
    ASSERT_EQ(outcomes.successes.size(), 1u);
    // Compared as parsed JSON, so key order and spacing in the body do not matter.
    EXPECT_EQ(nlohmann::json::parse(outcomes.successes[0]), test::TestBackend::DefaultLocation());
    EXPECT_TRUE(Logs().Contains("GET Response: " + outcomes.successes[0]));

    // 201 and 204 are successes in HTTP terms but still have to end in the error callback.
    for (int status : {201, 204, 400, 404, 500, 503}) {
        SCOPED_TRACE(status);
        // Emptied for each status, or WaitFor(1) would be satisfied at once by the previous
        // answer.
        outcomes = {};
        backend.Server().SetFailStatus(status);
        BackendHelper::Get(Location(), outcomes.Success(), outcomes.Error());
        WaitFor(1);
        EXPECT_TRUE(outcomes.successes.empty());
        ASSERT_EQ(outcomes.errors.size(), 1u);
        // The body of the answer reaches the error callback and the log; a
        // 204 has none.
        if (status == 204) {
            EXPECT_EQ(outcomes.errors[0], "");
        } else {
            // The test server's failure body mentions this option, so finding it shows that the
            // body was handed on and not replaced by a general text.
            EXPECT_NE(outcomes.errors[0].find("--fail-status"), std::string::npos);
        }
        EXPECT_TRUE(Logs().Contains("GET Request error: " + outcomes.errors[0], LogLevel::Error));
    }
}

// A caller whose handling of the answer fails gets its error path (the
// country lookup then offers its retry instead of waiting for ever).
TEST_F(BackendHelperTest, ThrowingSuccessCallbackReachesTheErrorCallbackOfTheSameRequest) {
    // Kept apart from outcomes so that the success and the error of this one request can be
    // counted together.
    Outcomes broken;
    BackendHelper::Get(
        Location(),
        [&](const std::string& body) {
            broken.successes.push_back(body);
            // The exception's own text has to arrive in the error callback.
            throw std::runtime_error("consent step broke");
        },
        broken.Error());
    bool thrownOther = false;
    BackendHelper::Get(
        Location(),
        [&](const std::string&) {
            thrownOther = true;
            // Not derived from std::exception, so there is no text to pass on and the error
            // callback gets a fixed sentence instead.
            throw 42;
        },
        outcomes.Error());
    // Given no error callback, and expected to succeed although both requests sent before it
    // throw.
    BackendHelper::Get(Location(), outcomes.Success(), nullptr);
    // Two entries are due on each side: broken gets its success and then its error, outcomes gets
    // the error of the request that threw 42 and the success of the last one.
    ASSERT_TRUE(test::TickUntil([&] { return broken.Total() >= 2 && outcomes.Total() >= 2; })) << "callbacks missing";
    test::TickFor(100ms);
    EXPECT_EQ(broken.successes.size(), 1u);
    EXPECT_EQ(broken.errors, (std::vector<std::string>{"consent step broke"}));
    EXPECT_TRUE(thrownOther);
    EXPECT_EQ(outcomes.errors, (std::vector<std::string>{"the success callback threw"}));
    // The other request still ran: the throws did not stall the frame's dispatcher.
    EXPECT_EQ(outcomes.successes.size(), 1u);
    EXPECT_TRUE(Logs().Contains("GET Request error: consent step broke", LogLevel::Error));
}

TEST_F(BackendHelperTest, ThrowingErrorCallbackAndMissingCallbacksAreHarmless) {
    // Every request now fails, which sends each of them down its error path, with or without a
    // callback there.
    backend.Server().SetFailStatus(500);
    bool reached = false;
    BackendHelper::Get(Location(), nullptr, [&](const std::string&) {
        reached = true;
        throw std::runtime_error("popup broke");
    });
    BackendHelper::Get(Location(), nullptr, nullptr);
    BackendHelper::Post(BackendHelper::GetBackendUrl(BackendHelper::EventPath), "{}", nullptr, nullptr);
    // The only request here that is counted. Its single error shows that neither the throwing
    // callback nor the missing ones stopped later answers from being delivered.
    BackendHelper::Get(Location(), outcomes.Success(), outcomes.Error());
    WaitFor(1);
    EXPECT_TRUE(reached);
    EXPECT_EQ(outcomes.errors.size(), 1u);
    EXPECT_TRUE(Logs().Contains("popup broke", LogLevel::Error));
}

TEST_F(BackendHelperTest, SlowBackendEndsInOneErrorAtTheRequestTimeout) {
    WriteSettings({{"request_timeout_ms", 300}});
    // The delay is far longer than both the 300 ms timeout and the 3 s wait, so a callback within
    // the wait can only come from the timeout.
    backend.Server().SetDelay(5s);
    BackendHelper::Get(Location(), outcomes.Success(), outcomes.Error());
    // Long before the backend would answer.
    ASSERT_TRUE(test::TickUntil([&] { return outcomes.Total() >= 1; }, 3s));
    // More frames, so that a second callback after the timeout would still be counted.
    test::TickFor(100ms);
    EXPECT_TRUE(outcomes.successes.empty());
    ASSERT_EQ(outcomes.errors.size(), 1u);
    EXPECT_NE(outcomes.errors[0].find("timed out"), std::string::npos) << outcomes.errors[0];
}

TEST_F(BackendHelperTest, PostStoresThePayload) {
    const std::string payload = R"({"event_order":1,"user_id":"u","event_name":"nubo_app_launch"})";
    BackendHelper::Post(BackendHelper::GetBackendUrl(BackendHelper::EventPath), payload, outcomes.Success(),
                        outcomes.Error());
    WaitFor(1);
    ASSERT_EQ(outcomes.successes.size(), 1u);
    // The stored text must equal the payload character for character, and there must be just one,
    // so a request sent twice fails here too.
    EXPECT_EQ(backend.StoredPayloads(), std::vector<std::string>{payload});
    EXPECT_TRUE(Logs().Contains("POST Response: "));
}

TEST_F(BackendHelperTest, RefusedCertificatesEndInOneErrorEach) {
    const test::CertificateSet& foreign = test::ForeignCertificates();
    // Three separate causes: no client certificate at all, a client certificate from the other set
    // with its own password, and the other set's CA for checking the server.
    const std::vector<nlohmann::json> settings = {
        {{"client_cert", nullptr}},
        {{"client_cert", foreign.ClientP12.string()}, {"client_cert_password", foreign.Password}},
        {{"backend_ca", foreign.CaFile.string()}},
    };
    for (const auto& change : settings) {
        SCOPED_TRACE(change.dump());
        // The restart comes before the settings are written, so the request below is the first of
        // a run that has the changed values.
        Restart();
        outcomes = {};
        WriteSettings(change);
        BackendHelper::Get(Location(), outcomes.Success(), outcomes.Error());
        WaitFor(1);
        EXPECT_TRUE(outcomes.successes.empty());
        ASSERT_EQ(outcomes.errors.size(), 1u);
        // The wording is left open, but it may not be empty and the log has to carry the same
        // text.
        EXPECT_FALSE(outcomes.errors[0].empty());
        EXPECT_TRUE(Logs().Contains("GET Request error: " + outcomes.errors[0], LogLevel::Error));
    }
    // Belongs to the first case, whose client_cert is null. It is looked up after two further
    // restarts, so the captured log has to reach back across them.
    EXPECT_TRUE(Logs().Contains("no client certificate is set", LogLevel::Error));
}

TEST_F(BackendHelperTest, PasswordNeverReachesTheLogs) {
    const std::string password = test::TestCertificates().Password;
    BackendHelper::Init();
    BackendHelper::Get(Location(), outcomes.Success(), outcomes.Error());
    WaitFor(1);
    backend.Server().SetFailStatus(500);
    BackendHelper::Get(Location(), outcomes.Success(), outcomes.Error());
    // outcomes is never emptied in this test, so the number waited for grows by one with each
    // request.
    WaitFor(2);
    // A certificate that does not open with the password, and a settings file
    // whose password is not a text.
    Restart();
    WriteSettings({{"client_cert", test::ForeignCertificates().ClientP12.string()}});
    BackendHelper::Get(Location(), outcomes.Success(), outcomes.Error());
    WaitFor(3);
    Restart();
    // The password sits inside an array, so a log line quoting the rejected value would give it
    // away; the log is expected to name the key instead.
    WriteSettings({{"client_cert_password", nlohmann::json::array({password})}});
    BackendHelper::Get(Location(), outcomes.Success(), outcomes.Error());
    WaitFor(4);

    // Only the first request succeeds. The 500, the certificate that does not open and the
    // malformed password make the three errors.
    EXPECT_EQ(outcomes.successes.size(), 1u);
    EXPECT_EQ(outcomes.errors.size(), 3u);
    EXPECT_TRUE(Logs().Contains("\"client_cert_password\"", LogLevel::Error));
    EXPECT_EQ(Logs().AllText().find(password), std::string::npos);
    // The error texts are searched as well, since they are handed to callers and not only to the
    // log.
    for (const std::string& e : outcomes.errors) EXPECT_EQ(e.find(password), std::string::npos);
}

class BackendSettingsTest : public test::AppFixture {
protected:
    // Environment variables belong to the process and would carry over into later tests. A
    // variable that a test newly sets has to be added to this list.
    void TearDown() override {
        for (const char* name : {"QUORLIN_BACKEND_URL", "QUORLIN_CONTENT_URL", "QUORLIN_BACKEND_CA",
                                 "QUORLIN_CLIENT_CERT", "QUORLIN_CLIENT_CERT_PASSWORD",
                                 "QUORLIN_BACKEND_CONNECT_TIMEOUT_MS", "QUORLIN_BACKEND_REQUEST_TIMEOUT_MS"})
            unsetenv(name);
        AppFixture::TearDown();
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load reads it. Each call replaces the former content.
    void Write(const std::string& text) { std::ofstream(DataDir() / "settings.json") << text; }
};

TEST_F(BackendSettingsTest, FileThenEnvironment) {
    // Neither file nor variables exist yet, so these are the built-in defaults; the content URL
    // follows the backend URL when it is not set itself.
    BackendSettings none = BackendSettings::Load();
    EXPECT_EQ(none.BackendUrl, "https://127.0.0.1:8443");
    EXPECT_EQ(none.ContentUrl, none.BackendUrl);
    EXPECT_TRUE(none.ClientCertFile.empty());
    EXPECT_EQ(none.ConnectTimeout, 10s);
    EXPECT_EQ(none.RequestTimeout, 30s);

    // Covers the clean-up of file values: the trailing slash of the URL is dropped, the relative
    // CA path is resolved against the data directory, and the absolute certificate path stays as
    // it is.
    Write(R"({"backend_url":"https://backend.test:9000/","backend_ca":"certs/ca.pem",
              "client_cert":"/abs/client.p12","client_cert_password":"Abp706Lqj093Lok4",
              "connect_timeout_ms":2000,"request_timeout_ms":5000})");
    BackendSettings file = BackendSettings::Load();
    EXPECT_EQ(file.BackendUrl, "https://backend.test:9000");
    EXPECT_EQ(file.ContentUrl, "https://backend.test:9000");
    EXPECT_EQ(file.CaFile, (DataDir() / "certs/ca.pem").string());
    EXPECT_EQ(file.ClientCertFile, "/abs/client.p12");
    EXPECT_EQ(file.ClientCertPassword, "Abp706Lqj093Lok4");
    EXPECT_EQ(file.ConnectTimeout, 2s);
    EXPECT_EQ(file.RequestTimeout, 5s);

    setenv("QUORLIN_BACKEND_URL", "https://other.test", 1);
    setenv("QUORLIN_CONTENT_URL", "https://cdn.test/", 1);
    setenv("QUORLIN_CLIENT_CERT", "relative/client.p12", 1);
    setenv("QUORLIN_CLIENT_CERT_PASSWORD", "Zyx987", 1);
    setenv("QUORLIN_BACKEND_CA", "", 1);  // empty: not set
    setenv("QUORLIN_BACKEND_REQUEST_TIMEOUT_MS", "750", 1);
    BackendSettings env = BackendSettings::Load();
    EXPECT_EQ(env.BackendUrl, "https://other.test");
    EXPECT_EQ(env.ContentUrl, "https://cdn.test");
    // A relative path from the environment is kept as given, unlike one from the file, which is
    // joined to the data directory.
    EXPECT_EQ(env.ClientCertFile, "relative/client.p12");
    EXPECT_EQ(env.ClientCertPassword, "Zyx987");
    EXPECT_EQ(env.CaFile, (DataDir() / "certs/ca.pem").string());
    EXPECT_EQ(env.RequestTimeout, 750ms);
    // No variable sets the connect timeout, so the file's 2000 ms remains: the sources are merged
    // value by value.
    EXPECT_EQ(env.ConnectTimeout, 2s);
}

TEST_F(BackendSettingsTest, TimeoutsOutsideTheirRangeKeepTheDefault) {
    // Zero, a negative number, one that is too large, a fraction, a text and a boolean: only a
    // whole number within the range replaces the 30 s.
    for (const char* value : {"0", "-5", "600001", "1.5", "\"300\"", "true"}) {
        SCOPED_TRACE(value);
        Write(std::string(R"({"request_timeout_ms":)") + value + "}");
        EXPECT_EQ(BackendSettings::Load().RequestTimeout, 30s);
    }
    // Variables are text, so parsing can fail as well: "12ms" has trailing letters and the last
    // value does not fit into 64 bits.
    for (const char* value : {"0", "12ms", "-1", "99999999999999999999"}) {
        SCOPED_TRACE(value);
        setenv("QUORLIN_BACKEND_CONNECT_TIMEOUT_MS", value, 1);
        EXPECT_EQ(BackendSettings::Load().ConnectTimeout, 10s);
    }
    EXPECT_TRUE(Logs().Contains("request_timeout_ms", LogLevel::Error));
    // The message names the variable too, so a bad value can be traced to the environment and not
    // to the file.
    EXPECT_TRUE(Logs().Contains("connect_timeout_ms from QUORLIN_BACKEND_CONNECT_TIMEOUT_MS", LogLevel::Error));
}

TEST_F(BackendSettingsTest, BrokenFileOrValuesFallBackToDefaults) {
    Write("{not json");
    EXPECT_EQ(BackendSettings::Load().BackendUrl, "https://127.0.0.1:8443");
    EXPECT_TRUE(Logs().Contains("is not a JSON object", LogLevel::Error));

    // Here the file parses and only single values have the wrong type. Those fall back on their
    // own while the valid client_cert beside them is still used.
    Write(R"({"backend_url": 42, "client_cert": "c.p12", "client_cert_password": 12345678})");
    const BackendSettings s = BackendSettings::Load();
    EXPECT_EQ(s.BackendUrl, "https://127.0.0.1:8443");
    EXPECT_EQ(s.ClientCertFile, (DataDir() / "c.p12").string());
    EXPECT_TRUE(s.ClientCertPassword.empty());
    EXPECT_TRUE(Logs().Contains("\"backend_url\"", LogLevel::Error));
    // The rejected password must not be quoted in the log, even though it was a number and not a
    // text.
    EXPECT_FALSE(Logs().Contains("12345678"));
}

}  // namespace
}  // namespace quorlin
