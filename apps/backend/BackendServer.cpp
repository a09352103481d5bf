#include "apps/backend/BackendServer.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sqlite3.h>
#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/JsonReader.h"

namespace backend {
namespace fs = std::filesystem;
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr size_t kMaxPayload = 1u << 20;

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ContentType(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".json") return "application/json";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".gz") return "application/gzip";
    if (ext == ".hash") return "text/plain";
    return "application/octet-stream";
}

// Whether the connection presented a client certificate that the handshake
// verified against the client CA. The handshake already refuses connections
// without one; this keeps a request from being served if that ever changes.
bool PeerVerified(const httplib::Request& req) {
    if (!req.ssl) return false;
    if (!SSL_get0_peer_certificate(req.ssl)) return false;
    return SSL_get_verify_result(req.ssl) == X509_V_OK;
}

bool Within(const fs::path& root, const fs::path& p) {
    auto [rootEnd, pEnd] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
    return rootEnd == root.end();
}

}  // namespace

ContentLookup ResolveContentPath(const fs::path& root, const std::string& requestPath, fs::path* file) {
    std::string rel = requestPath;
    if (!rel.empty() && rel.front() == '/') rel.erase(0, 1);
    if (rel.empty()) return ContentLookup::NotFound;
    if (rel.find('\0') != std::string::npos || rel.find('\\') != std::string::npos) return ContentLookup::Refused;
    const fs::path relative(rel);
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return ContentLookup::Refused;
    for (const auto& part : relative)
        if (part == "..") return ContentLookup::Refused;

    std::error_code ec;
    const fs::path base = fs::canonical(root, ec);
    if (ec) return ContentLookup::NotFound;
    // Resolving links before the check keeps a link inside the folder from
    // handing out a file outside it.
    const fs::path target = fs::weakly_canonical(base / relative, ec);
    if (ec) return ContentLookup::NotFound;
    if (!Within(base, target)) return ContentLookup::Refused;
    if (!fs::is_regular_file(target, ec)) return ContentLookup::NotFound;
    if (file) *file = target;
    return ContentLookup::Found;
}

std::optional<nlohmann::json> LoadLocationSettings(const fs::path& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<nlohmann::json> {
        if (error) *error = file.string() + ": " + why;
        return std::nullopt;
    };
    const auto text = ReadFile(file);
    if (!text) return fail("cannot read the file");
    std::string why;
    const auto doc = engine::JsonReader::Parse(*text, why, {64u << 10, 8});
    if (!doc || !doc->is_object()) return fail("not a JSON object");
    engine::JsonReader read;
    const nlohmann::json* given = read.Object(*doc, "location", true);
    if (!given) return fail("\"location\" must be an object");
    nlohmann::json location = nlohmann::json::object();
    for (const char* key : {"country", "country_code"}) {
        std::string value;
        if (!read.Required(*given, key, value)) return fail(std::string("\"location.") + key + "\" must be a string");
        location[key] = value;
    }
    for (const char* key : {"show_user_centrics", "show_do_not_sell"}) {
        bool value = false;
        if (!read.Required(*given, key, value))
            return fail(std::string("\"location.") + key + "\" must be true or false");
        location[key] = value;
    }
    return location;
}

namespace {

// A string as the request stream of one raw request; what the server writes
// is gathered as the raw response.
class RawStream : public httplib::Stream {
public:
    explicit RawStream(std::string_view request) : _in(request) {}
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        const size_t n = std::min(size, _in.size());
        std::copy_n(_in.data(), n, ptr);
        _in.remove_prefix(n);
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        out.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 0;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = kHost;
        port = 0;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

    std::string out;

private:
    std::string_view _in;
};

// A plain server whose one-request step can be driven from a string.
class RawServer : public httplib::Server {
public:
    std::string Serve(std::string_view request) {
        RawStream stream(request);
        bool closed = false;
        process_request(stream, true, closed, nullptr);
        return std::move(stream.out);
    }
};

}  // namespace

struct BackendServer::Impl {
    explicit Impl(BackendServerOptions o)
        : options(std::move(o)),
          failStatus(options.FailStatus),
          delayMs(options.Delay.count()),
          loseAnswers(options.LoseAnswers),
          port(options.Port) {}

    ~Impl() {
        Stop();
        if (insert) sqlite3_finalize(insert);
        if (repeat) sqlite3_finalize(repeat);
        if (db) sqlite3_close(db);
    }

    void Log(const std::string& line) {
        if (!options.Log) return;
        std::lock_guard lock(logMutex);
        options.Log(line);
    }

    bool OpenDatabase(std::string* error) {
        if (db) return true;
        std::error_code ec;
        if (options.EventsDb.has_parent_path()) fs::create_directories(options.EventsDb.parent_path(), ec);
        const std::string path = options.EventsDb.string();
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            if (error) *error = "cannot open the events database " + path + ": " + (db ? sqlite3_errmsg(db) : "");
            sqlite3_close(db);
            db = nullptr;
            return false;
        }
        sqlite3_busy_timeout(db, 2000);
        const char* schema =
            "PRAGMA journal_mode=WAL;"
            "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "received_at INTEGER NOT NULL, payload TEXT NOT NULL);";
        char* message = nullptr;
        bool ok = sqlite3_exec(db, schema, nullptr, nullptr, &message) == SQLITE_OK;
        // A database of an earlier stand-in has no event ids yet.
        if (ok && !HasColumn("event_id"))
            ok = sqlite3_exec(db, "ALTER TABLE events ADD COLUMN event_id TEXT;", nullptr, nullptr, &message) ==
                 SQLITE_OK;
        if (ok && !HasColumn("repeats"))
            ok = sqlite3_exec(db, "ALTER TABLE events ADD COLUMN repeats INTEGER NOT NULL DEFAULT 0;", nullptr, nullptr,
                              &message) == SQLITE_OK;
        if (ok)
            ok = sqlite3_exec(db, "CREATE UNIQUE INDEX IF NOT EXISTS events_event_id ON events (event_id);", nullptr,
                              nullptr, &message) == SQLITE_OK;
        if (!ok ||
            sqlite3_prepare_v2(db,
                               "INSERT INTO events (received_at, payload, event_id) VALUES (?1, ?2, ?3) "
                               "ON CONFLICT (event_id) DO NOTHING;",
                               -1, &insert, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "UPDATE events SET repeats = repeats + 1 WHERE event_id = ?1;", -1, &repeat,
                               nullptr) != SQLITE_OK) {
            if (error)
                *error = "cannot prepare the events database " + path + ": " + (message ? message : sqlite3_errmsg(db));
            sqlite3_free(message);
            sqlite3_close(db);
            db = nullptr;
            return false;
        }
        return true;
    }

    bool HasColumn(const char* name) {
        sqlite3_stmt* info = nullptr;
        bool found = false;
        if (sqlite3_prepare_v2(db, "PRAGMA table_info(events);", -1, &info, nullptr) == SQLITE_OK)
            while (sqlite3_step(info) == SQLITE_ROW)
                if (const auto* column = sqlite3_column_text(info, 1))
                    found = found || std::string(reinterpret_cast<const char*>(column)) == name;
        sqlite3_finalize(info);
        return found;
    }

    enum class Stored { New, Repeat, Failed };

    // A payload without an event id is always stored anew.
    Stored StoreEvent(const std::string& payload, const std::optional<std::string>& eventId) {
        std::lock_guard lock(dbMutex);
        const auto now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        sqlite3_reset(insert);
        sqlite3_bind_int64(insert, 1, now);
        sqlite3_bind_text(insert, 2, payload.data(), static_cast<int>(payload.size()), SQLITE_TRANSIENT);
        if (eventId)
            sqlite3_bind_text(insert, 3, eventId->data(), static_cast<int>(eventId->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(insert, 3);
        const bool ok = sqlite3_step(insert) == SQLITE_DONE;
        const bool inserted = ok && sqlite3_changes(db) > 0;
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
        if (!ok) return Stored::Failed;
        if (inserted || !eventId) return Stored::New;
        sqlite3_reset(repeat);
        sqlite3_bind_text(repeat, 1, eventId->data(), static_cast<int>(eventId->size()), SQLITE_TRANSIENT);
        const bool counted = sqlite3_step(repeat) == SQLITE_DONE;
        sqlite3_reset(repeat);
        sqlite3_clear_bindings(repeat);
        return counted ? Stored::Repeat : Stored::Failed;
    }

    // Takes one of the answers still to lose, if any.
    bool TakeLostAnswer() {
        for (int left = loseAnswers.load(); left > 0;)
            if (loseAnswers.compare_exchange_weak(left, left - 1)) return true;
        return false;
    }

    // The status a request is answered with instead of being served, 0 for none.
    int TakeFailStatus() {
        for (int left = failNext.load(); left > 0;)
            if (failNext.compare_exchange_weak(left, left - 1)) return failNextStatus.load();
        return failStatus.load();
    }

    // Waits the configured delay; a Stop ends the wait early.
    void Delay() {
        const auto ms = delayMs.load();
        if (ms <= 0) return;
        std::unique_lock lock(waitMutex);
        waitCv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    // The routes of the stand-in. Every request over the network must come
    // from a verified peer; raw requests (the fuzz target's) have no peer.
    void Routes(httplib::Server& srv, bool requirePeer) {
        using httplib::Request;
        using httplib::Response;
        srv.set_payload_max_length(kMaxPayload);
        // Short keep-alive so that going down does not wait long for idle connections.
        srv.set_keep_alive_timeout(1);
        // The library gives a connection 5 s to finish its TLS handshake and
        // send its request, then drops it; a client on a loaded machine can
        // take longer (it sets up its TLS context after the TCP connect). The
        // program's own connect time-out (10 s by default) is the bound that
        // should decide, so the stand-in waits longer than that.
        srv.set_read_timeout(std::chrono::seconds(20));
        srv.set_keep_alive_max_count(100);
        // The library's default (SO_REUSEPORT) lets a second server of the same
        // user bind a port that is in use and take part of its connections.
        // SO_REUSEADDR alone still allows a quick restart on our own port.
        srv.set_socket_options([](socket_t sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        // An answer goes out in two small writes (head, then body); with the
        // small-packet delay the second waits for the peer's delayed
        // acknowledgement, about 40 ms on every request.
        srv.set_tcp_nodelay(true);
        srv.set_pre_routing_handler([this, requirePeer](const Request& req, Response& res) {
            if (requirePeer && !PeerVerified(req)) {
                res.status = 403;
                res.set_content("client certificate required\n", "text/plain");
                return httplib::Server::HandlerResponse::Handled;
            }
            Delay();
            if (const int status = TakeFailStatus(); status != 0) {
                res.status = status;
                // These statuses carry no body; sending one anyway would be
                // read as the start of the next answer on the connection.
                if (status >= 200 && status != 204 && status != 304)
                    res.set_content(R"({"error":"failure requested by --fail-status"})", "application/json");
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
        srv.Get("/api/v1/location", [this](const Request&, Response& res) {
            std::lock_guard lock(locationMutex);
            res.set_content(options.Location.dump(), "application/json");
        });
        // Read through a content reader so that the limit holds for every
        // body: the library checks only a declared length, not a chunked or
        // compressed body.
        srv.Post("/api/v1/event", [this](const Request& req, Response& res, const httplib::ContentReader& content) {
            if (req.is_multipart_form_data()) {
                res.status = 400;
                res.set_content(R"({"error":"the payload must be a JSON object"})", "application/json");
                return;
            }
            std::string body;
            bool tooLarge = false;
            const bool complete = content([&](const char* data, size_t length) {
                if (length > kMaxPayload - body.size()) {
                    tooLarge = true;
                    return false;
                }
                body.append(data, length);
                return true;
            });
            if (!complete) {
                // What is left of the body is never read: the connection cannot carry another request.
                res.set_header("Connection", "close");
                if (tooLarge || res.status == 413) {
                    res.status = 413;
                    res.set_content(R"({"error":"the payload is larger than 1 MiB"})", "application/json");
                } else {
                    res.status = 400;
                    res.set_content(R"({"error":"the payload could not be read"})", "application/json");
                }
                return;
            }
            std::string why;
            const auto doc = engine::JsonReader::Parse(body, why, {kMaxPayload, 32});
            if (!doc || !doc->is_object()) {
                res.status = 400;
                res.set_content(R"({"error":"the payload must be a JSON object"})", "application/json");
                return;
            }
            std::optional<std::string> eventId;
            if (const auto it = doc->find("event_id"); it != doc->end() && it->is_string())
                eventId = it->get<std::string>();
            const Stored stored = StoreEvent(body, eventId);
            if (stored == Stored::Failed) {
                res.status = 500;
                res.set_content(R"({"error":"the event could not be stored"})", "application/json");
                return;
            }
            if (stored == Stored::Repeat) Log("repeated event id: counted, not stored again");
            if (TakeLostAnswer()) {
                // The event is kept; the client never learns it, as when a
                // connection breaks before the answer arrives.
                Log("answer to the event post dropped (--lose-answers)");
                if (req.ssl) ::shutdown(SSL_get_fd(req.ssl), SHUT_RDWR);
                return;
            }
            res.set_content(stored == Stored::Repeat ? R"({"status":"repeat"})" : R"({"status":"ok"})",
                            "application/json");
        });
        srv.Get(R"(/(.*))", [this](const Request& req, Response& res) {
            fs::path file;
            const auto lookup = options.ContentDir.empty() ? ContentLookup::NotFound
                                                           : ResolveContentPath(options.ContentDir, req.path, &file);
            if (lookup == ContentLookup::Refused) {
                res.status = 403;
                res.set_content("path outside the content folder\n", "text/plain");
                return;
            }
            std::optional<std::string> bytes;
            if (lookup == ContentLookup::Found) bytes = ReadFile(file);
            if (!bytes) {
                res.status = 404;
                res.set_content("not found\n", "text/plain");
                return;
            }
            res.set_content(std::move(*bytes), ContentType(file));
        });
        srv.set_exception_handler([](const Request&, Response& res, std::exception_ptr) {
            res.status = 500;
            res.set_content("internal error\n", "text/plain");
        });
        // Path only: query strings and bodies may carry player data.
        srv.set_logger([this](const Request& req, const Response& res) {
            Log(req.remote_addr + " " + req.method + " " + req.path + " " + std::to_string(res.status) + " " +
                std::to_string(res.body.size()) + "B");
        });
    }

    bool Start(std::string* error) {
        std::lock_guard lock(lifecycle);
        if (server) return true;
        if (!OpenDatabase(error)) return false;
        auto next = std::make_unique<httplib::SSLServer>(options.CertFile.c_str(), options.KeyFile.c_str(),
                                                         options.ClientCaFile.c_str());
        if (!next->is_valid()) {
            if (error) *error = "cannot load the server certificate, its key or the client CA";
            return false;
        }
        // Clients resume their TLS sessions on new connections. With client
        // certificates required, OpenSSL refuses every resumption (an
        // "internal error" alert) unless the sessions carry a context id.
        static const unsigned char kSessionContext[] = "quorlin-backend";
        SSL_CTX_set_session_id_context(next->ssl_context(), kSessionContext, sizeof kSessionContext - 1);
        Routes(*next, true);
        if (port == 0) {
            const int bound = next->bind_to_any_port(kHost);
            if (bound <= 0) {
                if (error) *error = std::string("cannot bind a port on ") + kHost;
                return false;
            }
            port = bound;
        } else if (!next->bind_to_port(kHost, port)) {
            if (error) *error = std::string("cannot bind ") + kHost + ":" + std::to_string(port);
            return false;
        }
        {
            std::lock_guard wait(waitMutex);
            stopping = false;
        }
        finished = false;
        server = std::move(next);
        thread = std::thread([this, s = server.get()] {
            s->listen_after_bind();
            finished = true;
        });
        Log("listening on https://" + std::string(kHost) + ":" + std::to_string(port));
        return true;
    }

    void Stop() {
        std::lock_guard lock(lifecycle);
        if (!server) return;
        {
            std::lock_guard wait(waitMutex);
            stopping = true;
        }
        waitCv.notify_all();
        // stop() only takes effect once the listen loop runs.
        while (!server->is_running() && !finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server->stop();
        thread.join();
        server.reset();
        Log("stopped listening on port " + std::to_string(port));
    }

    std::string ServeRaw(std::string_view request) {
        std::lock_guard lock(lifecycle);
        if (!raw) {
            if (!OpenDatabase(nullptr)) return {};
            raw = std::make_unique<RawServer>();
            Routes(*raw, false);
        }
        return raw->Serve(request);
    }

    BackendServerOptions options;
    std::atomic<int> failStatus;
    std::atomic<int> failNext{0};
    std::atomic<int> failNextStatus{0};
    std::atomic<long long> delayMs;
    std::atomic<int> loseAnswers;
    int port;

    std::mutex lifecycle;
    std::unique_ptr<httplib::SSLServer> server;
    std::unique_ptr<RawServer> raw;
    std::thread thread;
    std::atomic<bool> finished{true};

    std::mutex dbMutex;
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* repeat = nullptr;

    std::mutex waitMutex;
    std::condition_variable waitCv;
    bool stopping = false;

    std::mutex logMutex;
    std::mutex locationMutex;
};

BackendServer::BackendServer(BackendServerOptions options) : _impl(std::make_unique<Impl>(std::move(options))) {}
BackendServer::~BackendServer() = default;

bool BackendServer::Start(std::string* error) { return _impl->Start(error); }
void BackendServer::Stop() { _impl->Stop(); }
bool BackendServer::Running() const {
    std::lock_guard lock(_impl->lifecycle);
    return _impl->server && !_impl->finished;
}
int BackendServer::Port() const {
    std::lock_guard lock(_impl->lifecycle);
    return _impl->port;
}
void BackendServer::SetLocation(nlohmann::json location) {
    std::lock_guard lock(_impl->locationMutex);
    _impl->options.Location = std::move(location);
}
void BackendServer::SetFailStatus(int status) { _impl->failStatus = status; }
void BackendServer::FailNextRequests(int count, int status) {
    _impl->failNextStatus = status;
    _impl->failNext = count;
}
void BackendServer::SetDelay(std::chrono::milliseconds delay) { _impl->delayMs = delay.count(); }
std::string BackendServer::ServeRaw(std::string_view request) { return _impl->ServeRaw(request); }
void BackendServer::SetLoseAnswers(int count) { _impl->loseAnswers = count; }

std::optional<std::vector<StoredEvent>> ReadStoredEvents(const fs::path& eventsDb, std::string* error) {
    sqlite3* db = nullptr;
    const std::string path = eventsDb.string();
    auto fail = [&](const std::string& why) -> std::optional<std::vector<StoredEvent>> {
        if (error) *error = path + ": " + why;
        sqlite3_close(db);
        return std::nullopt;
    };
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return fail(db ? sqlite3_errmsg(db) : "cannot open");
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT id, received_at, repeats, payload FROM events ORDER BY id;", -1, &select,
                           nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(db));
    std::vector<StoredEvent> events;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        StoredEvent event{
            sqlite3_column_int64(select, 0), sqlite3_column_int64(select, 1), sqlite3_column_int64(select, 2), {}};
        if (const auto* text = sqlite3_column_text(select, 3)) event.Payload = reinterpret_cast<const char*>(text);
        events.push_back(std::move(event));
    }
    sqlite3_finalize(select);
    if (step != SQLITE_DONE) return fail(sqlite3_errmsg(db));
    sqlite3_close(db);
    return events;
}

std::string EventDumpLine(const StoredEvent& event) {
    nlohmann::ordered_json line;
    line["row"] = event.Row;
    line["received_at"] = event.ReceivedAt;
    line["repeats"] = event.Repeats;
    // Stored payloads were checked to be JSON objects when they came: they go
    // out as they were posted, keys in their order.
    const std::string text = line.dump();
    return text.substr(0, text.size() - 1) + ",\"payload\":" + event.Payload + "}";
}

}  // namespace backend
