/*
 * Checks the backend at three levels: its path and settings helpers called directly on temporary
 * folders, a server inside the test process reached through an HTTP client, and the built
 * executable run as a child process and steered by signals. Requests are asynchronous, so the
 * helpers send, tick until the callback has filled in a response, and only then return it. What
 * the server did is read back from its stored events and log lines. For the child process the
 * evidence is its output, read line by line from a pipe, and its exit code.
 */
#include "apps/backend/BackendServer.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "engine/Paths.h"
#include "tests/support/AppFixture.h"
#include "tests/support/GzipText.h"
#include "tests/support/RealTime.h"
#include "tests/support/TestBackend.h"

// POSIX leaves this declaration to the program. Spawn passes it on so that the child inherits the
// test's environment.
extern char** environ;

namespace quorlin::test {
namespace {
namespace fs = std::filesystem;
using backend::ContentLookup;
using engine::HttpMethod;
using engine::HttpResponse;
using namespace std::chrono_literals;

// The process id keeps test processes that run side by side out of each other's folders. An id can
// come round again, so leftovers are removed first and the folder starts empty.
fs::path TempDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / "quorlin-tests" / (name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void Write(const fs::path& file, const std::string& text) {
    // An ofstream creates no folders and would fail silently without them. The temporary stream
    // closes at the end of its statement, so the text can be read as soon as Write returns.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(ResolveContentPathTest, StaysInsideTheContentFolder) {
    const fs::path dir = TempDir("content-paths");
    const fs::path root = dir / "content";
    Write(root / "app/Android/7/Android/remote_catalog.json", "{}");
    Write(dir / "secret.txt", "secret");
    // Two links test opposite things: "outside" leads to the parent of the root, so a path through
    // it escapes without any dots, while "inside-link.json" ends inside the root and must still be
    // found.
    fs::create_directory_symlink(dir, root / "outside");
    fs::create_symlink(root / "app/Android/7/Android/remote_catalog.json", root / "inside-link.json");

    // Folders ("/app", "/") count as NotFound, since only files are served. "/app/.." is Refused
    // although it only leads back to the root, while a single "." is accepted. "//etc/passwd"
    // matters because what follows the first slash is itself an absolute path, and joining that to
    // the root with fs::path would replace the root.
    const struct {
        const char* path;
        ContentLookup expected;
    } cases[] = {
        {"/app/Android/7/Android/remote_catalog.json", ContentLookup::Found},
        {"/app/./Android/7/Android/remote_catalog.json", ContentLookup::Found},
        {"/inside-link.json", ContentLookup::Found},
        {"/app/Android/7/Android/missing.json", ContentLookup::NotFound},
        {"/app", ContentLookup::NotFound},
        {"/", ContentLookup::NotFound},
        {"/../secret.txt", ContentLookup::Refused},
        {"/app/../../secret.txt", ContentLookup::Refused},
        {"/app/..", ContentLookup::Refused},
        {"//etc/passwd", ContentLookup::Refused},
        {"/outside/secret.txt", ContentLookup::Refused},
        {"/app\\..\\..\\secret.txt", ContentLookup::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        fs::path file;
        EXPECT_EQ(backend::ResolveContentPath(root, c.path, &file), c.expected);
        if (c.expected == ContentLookup::Found) {
            // The root is made canonical too: the temporary folder may itself lie behind a link,
            // and the plain root would then not be a prefix of the resolved file.
            EXPECT_TRUE(file.string().starts_with(fs::canonical(root).string()));
        }
    }
    // The explicit length 12 keeps the zero byte after the 11 visible characters; a plain literal
    // would end before it. The null output pointer is passed along with a path that is refused.
    EXPECT_EQ(backend::ResolveContentPath(root, std::string("/secret.txt\0", 12), nullptr), ContentLookup::Refused);
    fs::remove_all(dir);
}

TEST(LoadLocationSettingsTest, ReadsTheLocationAnswerAndRejectsOtherShapes) {
    const fs::path dir = TempDir("backend-settings");
    const fs::path file = dir / "settings.json";
    Write(
        file,
        R"({"location":{"country":"Brazil","country_code":"BR","show_user_centrics":false,"show_do_not_sell":true,"extra":1}})");
    std::string error;
    const auto location = backend::LoadLocationSettings(file, &error);
    ASSERT_TRUE(location) << error;
    // Exact equality also proves that the unknown field "extra" was dropped from the answer.
    EXPECT_EQ(*location,
              nlohmann::json::parse(
                  R"({"country":"Brazil","country_code":"BR","show_user_centrics":false,"show_do_not_sell":true})"));

    // In turn: no JSON at all, an array as the root, three of the four fields missing, and a
    // boolean written as the text "true".
    for (const char* text :
         {"", "[]", R"({"location":{"country":"Brazil"}})",
          R"({"location":{"country":"B","country_code":"BR","show_user_centrics":"true","show_do_not_sell":true}})"}) {
        SCOPED_TRACE(text);
        Write(file, text);
        // Cleared so that the message of the previous case cannot satisfy the check below.
        error.clear();
        EXPECT_FALSE(backend::LoadLocationSettings(file, &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(backend::LoadLocationSettings(dir / "missing.json", &error));
    fs::remove_all(dir);
}

// The checked repository settings file must load: the executable's default.
TEST(LoadLocationSettingsTest, ShippedSettingsFileIsValid) {
    // resources/ beside the program links to the repository's folder.
    const fs::path repo = fs::canonical(engine::Paths::FindShippedFolder("resources")).parent_path();
    // The link had to be resolved before taking the parent; otherwise the parent would be the
    // program's own folder.
    const fs::path file = repo / "apps" / "backend" / "settings.json";
    std::string error;
    EXPECT_TRUE(backend::LoadLocationSettings(file, &error)) << error;
}

class BackendOverTheWireTest : public AppFixture {
protected:
    // If no answer comes in time the test is marked failed, but an empty response is returned, so
    // the caller's checks go on without reading an empty optional.
    HttpResponse Fetch(engine::HttpRequest request) {
        std::optional<HttpResponse> response;
        client.Send(std::move(request), [&](const HttpResponse& r) { response = r; });
        EXPECT_TRUE(TickUntil([&] { return response.has_value(); }));
        return response.value_or(HttpResponse{});
    }
    HttpResponse Get(const std::string& path) { return Fetch({HttpMethod::Get, server.Url(path), "", ""}); }

    // Declared before the client, whose settings come from it. Members are destroyed in reverse
    // order, so the client goes first.
    TestBackend server;
    engine::HttpClient client{server.ClientSettings()};
};

TEST_F(BackendOverTheWireTest, StaticFilesRefuseEscapes) {
    // The length is explicit because the content starts with a zero byte, which would end a C
    // string at once. The body must come back byte for byte.
    server.AddContent("app/Android/3/Android/levels.bundle", std::string("\x00\x01\x02", 3));
    // One folder above the content, so a single step up would reach it.
    Write(server.ContentDir().parent_path() / "secret.txt", "secret");

    const HttpResponse bundle = Get("/app/Android/3/Android/levels.bundle");
    EXPECT_EQ(bundle.Status, 200);
    EXPECT_EQ(bundle.Body, std::string("\x00\x01\x02", 3));
    EXPECT_EQ(Get("/app/Android/3/Android/other.bundle").Status, 404);
    // Encoded dots and slashes reach the server undecoded by the client.
    for (const char* path :
         {"/%2e%2e/secret.txt", "/app/%2e%2e/%2E%2E/secret.txt", "/..%2fsecret.txt", "/%2f..%2fsecret.txt"}) {
        SCOPED_TRACE(path);
        // The server has to judge the decoded path: "/%2f..%2fsecret.txt" contains no plain "../"
        // but decodes to "//../secret.txt".
        const HttpResponse r = Get(path);
        EXPECT_EQ(r.Status, 403) << r.Error;
        // The word is both the file's content and part of its name, so a refusal that echoed the
        // requested path would fail here too.
        EXPECT_EQ(r.Body.find("secret"), std::string::npos);
    }
}

TEST_F(BackendOverTheWireTest, APortInUseIsRefusedToASecondServerAndFreedByStop) {
    // Two servers on one port would share its connections: a test's requests
    // could land on another test's stand-in.
    const CertificateSet& certs = TestCertificates();
    backend::BackendServerOptions options;
    options.CertFile = certs.ServerCert;
    options.KeyFile = certs.ServerKey;
    options.ClientCaFile = certs.CaFile;
    options.ContentDir = server.ContentDir();
    options.EventsDb = DataDir() / "second.sqlite";
    // The port the first server already holds, so binding it must fail. The event file above is a
    // separate one, which leaves the port as the contested resource.
    options.Port = server.Server().Port();
    backend::BackendServer second(options);
    std::string error;
    EXPECT_FALSE(second.Start(&error));
    EXPECT_EQ(error, "cannot bind 127.0.0.1:" + std::to_string(options.Port));
    EXPECT_EQ(Get("/api/v1/location").Status, 200);

    // The order matters: the first server must release the port before the second can start, and
    // the second must stop before the first can take the port back.
    server.Server().Stop();
    EXPECT_TRUE(second.Start(&error)) << error;
    second.Stop();
    EXPECT_TRUE(server.Server().Start(&error)) << error;
    EXPECT_EQ(Get("/api/v1/location").Status, 200);
}

TEST_F(BackendOverTheWireTest, EventsAreStoredOneRowEachAndLoggedWithoutBodies) {
    // The second name contains a quote and a closing parenthesis that would end an SQL statement
    // if the payload were pasted into it. It must come back unchanged.
    const std::vector<std::string> payloads = {R"({"event_order":1,"event_name":"a"})",
                                               R"({"event_order":2,"event_name":"b','c');--"})"};
    for (const std::string& p : payloads)
        EXPECT_EQ(Fetch({HttpMethod::Post, server.Url("/api/v1/event"), p, "application/json"}).Status, 200);
    // Valid JSON, but an array and not an object: answered 400 and not stored.
    EXPECT_EQ(Fetch({HttpMethod::Post, server.Url("/api/v1/event"), "[1,2]", "application/json"}).Status, 400);
    EXPECT_EQ(server.StoredPayloads(), payloads);

    const auto lines = server.LogLines();
    const auto posts = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("POST /api/v1/event") != std::string::npos;
    });
    // Two accepted posts and the refused one: a refusal is logged as well.
    EXPECT_EQ(posts, 3);
    for (const std::string& line : lines) EXPECT_EQ(line.find("event_name"), std::string::npos) << line;
}

// Frames a body as HTTP chunks: the size in hexadecimal, the bytes, then an empty chunk as the
// end. The 22 characters of the small event at 5 per chunk become sizes 5, 5, 5, 5 and 2. An empty
// body gives just the end mark, and chunk must be above zero or the loop would not advance.
std::string Chunked(const std::string& body, size_t chunk) {
    std::string out;
    for (size_t at = 0; at < body.size(); at += chunk) {
        const std::string part = body.substr(at, chunk);
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", part.size());
        out += size + part + "\r\n";
    }
    return out + "0\r\n\r\n";
}

// Each line in headers must bring its own "\r\n"; the one added after them is the blank line that
// separates the headers from the body.
std::string EventRequest(const std::string& headers, const std::string& body) {
    return "POST /api/v1/event HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + headers + "\r\n" +
           body;
}

// "HTTP/1.1 " takes 9 characters, so the code sits at positions 9 to 11 and a usable response has
// at least 12. Anything shorter or with another beginning gives 0, which matches no expected
// status.
int StatusOf(const std::string& response) {
    return response.size() >= 12 && response.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(response.substr(9, 3)) : 0;
}

// The limit used to hold only for a declared length: a chunked body of any
// size was stored as one row. It holds now however the body is sent.
TEST_F(BackendOverTheWireTest, TheBodyLimitHoldsForChunkedAndCompressedBodies) {
    const std::string small = R"({"event_name":"small"})";
    // 8,388,608 letters plus 17 characters of JSON around them, so the body is slightly more than
    // 8 MiB.
    const std::string large = "{\"event_name\":\"" + std::string(8u << 20, 'x') + "\"}";
    // The compressed cases declare or send only a small number of bytes, so they can be refused
    // only by measuring the body after decompression. "zz" is not a hexadecimal number, which
    // makes the last request malformed (400) and not too large (413).
    const struct {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        {"small, chunked", EventRequest("Transfer-Encoding: chunked\r\n", Chunked(small, 5)), 200},
        {"8 MiB, chunked", EventRequest("Transfer-Encoding: chunked\r\n", Chunked(large, 64u << 10)), 413},
        {"8 MiB, declared", EventRequest("Content-Length: " + std::to_string(large.size()) + "\r\n", large), 413},
        {"8 MiB, compressed to a few kilobytes",
         EventRequest("Content-Encoding: gzip\r\nContent-Length: " + std::to_string(Gzipped(large).size()) + "\r\n",
                      Gzipped(large)),
         413},
        {"chunked and compressed",
         EventRequest("Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n", Chunked(Gzipped(large), 1000)), 413},
        {"broken chunk size", EventRequest("Transfer-Encoding: chunked\r\n", "zz\r\n{}\r\n0\r\n\r\n"), 400},
    };
    for (const auto& c : cases) {
        // The request goes in as raw text, so the test decides the framing itself, including the
        // broken one.
        const std::string response = server.Server().ServeRaw(c.request);
        EXPECT_EQ(StatusOf(response), c.status) << c.what << "\n" << response.substr(0, 200);
        if (c.status == 413) {
            // Bytes of a refused body that were not read would be taken for the next request if
            // the connection stayed open.
            EXPECT_NE(response.find("Connection: close"), std::string::npos) << c.what;
        }
    }
    // Of the six requests only the small one left a row, and it was stored without its chunk
    // framing.
    EXPECT_EQ(server.StoredPayloads(), std::vector<std::string>{small});
}

// A post repeated because its answer never arrived carries the same event
// id: the stand-in answers it as a success and keeps the event once.
TEST_F(BackendOverTheWireTest, ARepeatedEventIdIsAnsweredCountedAndNotStoredAgain) {
    const std::string first = R"({"event_id":"run-a:1","event_name":"a"})";
    const std::string second = R"({"event_id":"run-a:2","event_name":"b"})";
    const std::string noId = R"({"event_name":"legacy"})";
    // The first event is sent three times, which makes one row with two repeats. The event without
    // an id is sent twice and gives two rows, because nothing marks the second as a repeat.
    for (const std::string& body : {first, second, first, first, noId, noId})
        EXPECT_EQ(Fetch({HttpMethod::Post, server.Url("/api/v1/event"), body, "application/json"}).Status, 200);
    EXPECT_EQ(server.StoredPayloads(), (std::vector<std::string>{first, second, noId, noId}));

    std::string error;
    const auto events = backend::ReadStoredEvents(server.EventsDb(), &error);
    ASSERT_TRUE(events) << error;
    ASSERT_EQ(events->size(), 4u);
    EXPECT_EQ((*events)[0].Repeats, 2);
    EXPECT_EQ((*events)[1].Repeats, 0);
    const auto line = nlohmann::json::parse(backend::EventDumpLine((*events)[0]));
    EXPECT_EQ(line["row"], (*events)[0].Row);
    EXPECT_EQ(line["repeats"], 2);
    // Indexing by key works only because the payload is embedded in the line as a JSON object and
    // not as quoted text.
    EXPECT_EQ(line["payload"]["event_id"], "run-a:1");
}

// The first N answers are lost after the event was kept: the client sees a
// broken connection, and its repeat is then counted, not stored.
TEST_F(BackendOverTheWireTest, LostAnswersKeepTheEventAndDropTheConnection) {
    server.Server().SetLoseAnswers(1);
    const std::string body = R"({"event_id":"run-b:1","event_name":"a"})";
    const HttpResponse lost = Fetch({HttpMethod::Post, server.Url("/api/v1/event"), body, "application/json"});
    // Received tells a broken connection from an answer with an error status. The row is checked
    // before the repeat is sent, which shows that the first post stored it.
    EXPECT_FALSE(lost.Received) << lost.Status;
    EXPECT_EQ(server.StoredPayloads(), std::vector<std::string>{body});
    EXPECT_EQ(Fetch({HttpMethod::Post, server.Url("/api/v1/event"), body, "application/json"}).Status, 200);
    EXPECT_EQ(server.StoredPayloads(), std::vector<std::string>{body});
    std::string error;
    const auto events = backend::ReadStoredEvents(server.EventsDb(), &error);
    ASSERT_TRUE(events && events->size() == 1) << error;
    EXPECT_EQ(events->front().Repeats, 1);
}

// The executable, as scripts and a person start it.
class BackendProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TempDir("backend-process");
        Write(
            dir / "settings.json",
            R"({"location":{"country":"Japan","country_code":"JP","show_user_centrics":false,"show_do_not_sell":false}})");
        exe = engine::Paths::ExecutableDir() / "quorlin_backend";
        ASSERT_TRUE(fs::exists(exe)) << exe;
    }
    void TearDown() override {
        // The test matters: kill with -1 would signal every process the user may signal. Waiting
        // after the kill makes sure the child is gone before its folder is removed.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0) close(out);
        fs::remove_all(dir);
    }

    // Starts the executable with its output and errors joined in one pipe. The argument pointers
    // refer to the strings in args, which is why it is taken by value and stays alive until the
    // spawn call has returned.
    void Spawn(std::vector<std::string> args) {
        args.insert(args.begin(), exe.string());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its copy of the write end, or read would never report the end of
        // the output after the child has exited.
        close(fds[1]);
        out = fds[0];
    }

    // Reads output until a line contains text; answers that line.
    std::string WaitForLine(const std::string& text, std::chrono::milliseconds limit = 10s) {
        // One deadline for the whole wait: a child that keeps printing other lines cannot extend
        // it.
        const auto deadline = std::chrono::steady_clock::now() + test::ScaledWallTime(limit);
        for (;;) {
            // Complete lines left from an earlier read are searched first. Each line is consumed
            // even when it does not match, so waits must follow the order of printing. A partial
            // line stays in the buffer until its newline arrives.
            for (size_t nl; (nl = buffer.find('\n')) != std::string::npos;) {
                std::string line = buffer.substr(0, nl);
                buffer.erase(0, nl + 1);
                output += line + "\n";
                if (line.find(text) != std::string::npos) return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return {};
            pollfd p{out, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
            char chunk[4096];
            const ssize_t n = read(out, chunk, sizeof chunk);
            // Zero means the child has closed its output. As with a timeout, the caller gets an
            // empty string.
            if (n <= 0) return {};
            buffer.append(chunk, static_cast<size_t>(n));
        }
    }

    // Waits without a time limit, so the child must already be ending. Death by a signal gives -1.
    // Resetting pid keeps TearDown from killing a number the system may have given to another
    // process.
    int Exit() {
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    HttpResponse Location(engine::HttpClient& client, int port) {
        std::optional<HttpResponse> response;
        client.Send({HttpMethod::Get, "https://127.0.0.1:" + std::to_string(port) + "/api/v1/location", "", ""},
                    [&](const HttpResponse& r) { response = r; });
        EXPECT_TRUE(TickUntil([&] { return response.has_value(); }));
        return response.value_or(HttpResponse{});
    }

    fs::path dir, exe;
    pid_t pid = -1;
    int out = -1;
    // buffer holds bytes not yet handed out as lines; output collects every consumed line for
    // failure messages and for checks on the text as a whole.
    std::string buffer, output;
};

TEST_F(BackendProcessTest, GoesDownComesBackAndStopsCleanlyOnSigterm) {
    const CertificateSet& certs = TestCertificates();
    // Port 0 lets the system pick a free port, so the number has to be read from the program's own
    // message.
    Spawn({"--port", "0", "--certs", certs.Dir.string(), "--content", (dir / "content").string(), "--settings",
           (dir / "settings.json").string(), "--events-db", (dir / "events.sqlite").string()});
    const std::string up = WaitForLine("listening on https://127.0.0.1:");
    ASSERT_FALSE(up.empty()) << output;
    const int port = std::stoi(up.substr(up.rfind(':') + 1));

    engine::HttpClient client(TestBackend::ClientSettings());
    const HttpResponse first = Location(client, port);
    EXPECT_EQ(first.Status, 200) << first.Error;
    EXPECT_EQ(nlohmann::json::parse(first.Body, nullptr, false).value("country_code", ""), "JP");
    EXPECT_FALSE(WaitForLine("GET /api/v1/location 200").empty()) << output;

    // Signals are handled asynchronously, so the test waits for the printed line before it tries
    // the port.
    kill(pid, SIGUSR1);
    ASSERT_FALSE(WaitForLine("stopped listening").empty()) << output;
    EXPECT_FALSE(Location(client, port).Received);

    kill(pid, SIGUSR2);
    // The same port as before is expected, although the program was started with 0: clients keep
    // the address they know.
    ASSERT_FALSE(WaitForLine("listening on https://127.0.0.1:" + std::to_string(port)).empty()) << output;
    EXPECT_EQ(Location(client, port).Status, 200);

    kill(pid, SIGTERM);
    EXPECT_FALSE(WaitForLine("stopping").empty()) << output;
    EXPECT_EQ(Exit(), 0);
    EXPECT_EQ(output.find(certs.Password), std::string::npos);
}

TEST_F(BackendProcessTest, DumpsTheStoredEventsAsJsonLinesAndExits) {
    {
        // The block ends the server's life before the dump opens the same event file. Three posts
        // with two different ids leave two rows, the first with one repeat.
        backend::BackendServerOptions options;
        const CertificateSet& certs = TestCertificates();
        options.CertFile = certs.ServerCert;
        options.KeyFile = certs.ServerKey;
        options.ClientCaFile = certs.CaFile;
        options.EventsDb = dir / "events.sqlite";
        backend::BackendServer server(options);
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        engine::HttpClient client(TestBackend::ClientSettings());
        for (const char* body : {R"({"event_id":"r:1","event_order":1})", R"({"event_id":"r:2","event_order":2})",
                                 R"({"event_id":"r:1","event_order":1})"}) {
            std::optional<HttpResponse> response;
            client.Send({HttpMethod::Post, "https://127.0.0.1:" + std::to_string(server.Port()) + "/api/v1/event", body,
                         "application/json"},
                        [&](const HttpResponse& r) { response = r; });
            ASSERT_TRUE(TickUntil([&] { return response.has_value(); }));
            EXPECT_EQ(response->Status, 200);
        }
    }
    Spawn({"--dump-events", "--events-db", (dir / "events.sqlite").string()});
    const std::string first = WaitForLine("\"row\":1");
    const std::string second = WaitForLine("\"row\":2");
    EXPECT_EQ(Exit(), 0);
    // Parsing an empty string would throw, so missing lines stop the test here and show the
    // output.
    ASSERT_FALSE(first.empty() || second.empty()) << output;
    EXPECT_EQ(nlohmann::json::parse(first)["repeats"], 1);
    EXPECT_EQ(nlohmann::json::parse(second)["payload"]["event_order"], 2);
    EXPECT_EQ(output.find("\"row\":3"), std::string::npos) << output;
}

TEST_F(BackendProcessTest, RefusesToStartWithoutValidSettingsOrCertificates) {
    Write(dir / "bad.json", R"({"location":{}})");
    // Invalid settings end the program with code 2 and a message naming the field. The second
    // start has valid settings but no certificates and ends with 1.
    Spawn({"--port", "0", "--settings", (dir / "bad.json").string()});
    EXPECT_FALSE(WaitForLine("location.country").empty()) << output;
    EXPECT_EQ(Exit(), 2);
    // The next Spawn overwrites out, so the old pipe is closed first. Emptying the buffer keeps
    // leftovers of this run from matching the next wait.
    close(out);
    out = -1;
    buffer.clear();

    Spawn({"--port", "0", "--certs", (dir / "nothing").string(), "--settings", (dir / "settings.json").string(),
           "--events-db", (dir / "events.sqlite").string()});
    EXPECT_FALSE(WaitForLine("certificate").empty()) << output;
    EXPECT_EQ(Exit(), 1);
}

}  // namespace
}  // namespace quorlin::test
