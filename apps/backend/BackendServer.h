#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace backend {

// What the stand-in of the studio's backend and content server serves:
//   GET  /api/v1/location  the location answer (country and consent switches)
//   POST /api/v1/event     one analytics event; each payload becomes a row of
//                          the events database, and 200 means it is stored.
//                          A payload whose "event_id" was stored before is
//                          answered 200 too, counted as a repeat and not stored
//                          again: a client that repeats a post whose answer it
//                          never got keeps the event once.
//   GET/HEAD /<path>       the files below the content folder
// Every connection must present a client certificate signed by the client CA;
// without one the TLS handshake is refused, and a request without a verified
// certificate is answered 403. The server listens on 127.0.0.1 only.
struct BackendServerOptions {
    int Port = 0;                        // 0: any free port (Port() tells which)
    std::filesystem::path CertFile;      // server certificate (PEM)
    std::filesystem::path KeyFile;       // its key (PEM)
    std::filesystem::path ClientCaFile;  // the authority of accepted client certificates
    std::filesystem::path ContentDir;    // empty: no static files
    std::filesystem::path EventsDb;      // the SQLite file of stored events
    nlohmann::json Location;             // the body of the location answer
    // Test switches: answer every request with this status instead (0: off),
    // and wait this long before answering each request.
    int FailStatus = 0;
    std::chrono::milliseconds Delay{0};
    // Loses the answers of the first N event posts: each is stored (or
    // counted as a repeat), then the connection is dropped unanswered.
    int LoseAnswers = 0;
    // One line per request and a few lines about the server itself.
    std::function<void(const std::string&)> Log;
};

class BackendServer {
public:
    explicit BackendServer(BackendServerOptions options);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Opens the events database, binds the port and serves on background
    // threads. False with a reason when it cannot. After Stop, Start comes
    // back on the same port.
    bool Start(std::string* error = nullptr);
    // Closes the port and ends the open connections once their current
    // request is answered; waiting answers are cut short.
    void Stop();
    bool Running() const;
    int Port() const;

    // Replaces the location answer's body (any JSON, also one of another shape).
    void SetLocation(nlohmann::json location);
    void SetFailStatus(int status);
    // Answers only the next `count` requests with `status`, then serves again:
    // a single failure a client must get over (a retry popup answered once).
    void FailNextRequests(int count, int status);
    void SetDelay(std::chrono::milliseconds delay);
    void SetLoseAnswers(int count);

    // Serves one request given as its raw bytes through the same routes, as
    // a verified peer's request would be served, and answers the raw
    // response (empty when the events database cannot be opened). No socket
    // and no TLS: the fuzz target of the request handling drives this.
    std::string ServeRaw(std::string_view request);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// Reads the backend's settings file: {"location": {"country": ..., "country_code": ...,
// "show_user_centrics": bool, "show_do_not_sell": bool}}. None with a reason
// when the file is missing or not of that shape.
std::optional<nlohmann::json> LoadLocationSettings(const std::filesystem::path& file, std::string* error);

// One stored event of the events database.
struct StoredEvent {
    int64_t Row = 0;
    int64_t ReceivedAt = 0;  // seconds since 1970 UTC
    int64_t Repeats = 0;     // posts of the same event id counted after the first
    std::string Payload;
};
// The stored events, oldest first. None with a reason when the database
// cannot be read.
std::optional<std::vector<StoredEvent>> ReadStoredEvents(const std::filesystem::path& eventsDb, std::string* error);
// One JSON line per stored event: {"row", "received_at", "repeats", "payload"},
// the payload as the JSON object it was posted as.
std::string EventDumpLine(const StoredEvent& event);

enum class ContentLookup { Found, NotFound, Refused };

// Finds the file below root that a request path names. Refused when the path
// would leave root (dot segments, an absolute path, a symbolic link pointing
// out); NotFound when it names no regular file.
ContentLookup ResolveContentPath(const std::filesystem::path& root, const std::string& requestPath,
                                 std::filesystem::path* file);

}  // namespace backend
