// quorlin_backend: the stand-in of the studio's backend and content server.
#include <CLI/CLI.hpp>

#include <csignal>
#include <ctime>
#include <iostream>
#include <mutex>

#include "apps/backend/BackendServer.h"

namespace {

// Lines come from the server's threads, through the Log option, and from the signal loop in main,
// which calls this directly. The lock inside the server covers only the first path, so the mutex
// here is what keeps two lines from mixing.
void PrintLine(const std::string& line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills the caller's own struct, where gmtime would share one static buffer between
    // threads.
    gmtime_r(&now, &utc);
    // The stamp is 20 characters, as in 2024-01-02T03:04:05Z, so it fits the buffer with its
    // terminator.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::cout << stamp << " " << line << std::endl;
}

}  // namespace

// Exits with 0 after a dump or a stop signal, 1 when the events database cannot be read or the
// server cannot start, and 2 when the settings file is unusable. Bad arguments leave earlier, with
// the parser's own code.
int main(int argc, char** argv) {
    CLI::App app{
        "Stand-in of the studio's backend and content server: HTTPS on 127.0.0.1 with client "
        "certificates.\n"
        "  GET  /api/v1/location   the location answer from the settings file\n"
        "  POST /api/v1/event      stores the JSON payload in the events database, answers 200;\n"
        "                          a repeated \"event_id\" is counted, not stored again\n"
        "  GET/HEAD /<path>        files below the content folder"};
    app.footer(
        "Signals:\n"
        "  SIGTERM, SIGINT  stop cleanly and exit 0\n"
        "  SIGUSR1          go down: the port is closed, requests fail to connect\n"
        "  SIGUSR2          come back up on the same port\n"
        "Relative paths are taken from the current folder; the defaults fit a start from the\n"
        "repository root. Certificates: scripts/dev-certs makes a CA, the server certificate and\n"
        "the client's PKCS#12 file into certs/.");

    int port = 8443;
    std::string certs = "certs";
    // Empty means "not given": the path is then built from the certs folder, once parsing has
    // settled that folder.
    std::string cert, key, clientCa;
    std::string content = "content";
    std::string settings = "apps/backend/settings.json";
    std::string eventsDb = "build/backend/events.sqlite";
    int failStatus = 0;
    int delayMs = 0;
    int loseAnswers = 0;
    bool dumpEvents = false;
    app.add_option("--port", port, "port on 127.0.0.1 (0: any free port, printed at start)")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--certs", certs, "folder with server.pem, server.key and ca.pem")->capture_default_str();
    app.add_option("--cert", cert, "server certificate (default: <certs>/server.pem)");
    app.add_option("--key", key, "server key (default: <certs>/server.key)");
    app.add_option("--client-ca", clientCa, "CA that signs accepted client certificates (default: <certs>/ca.pem)");
    app.add_option("--content", content, "folder served as static files (empty: none)")->capture_default_str();
    app.add_option("--settings", settings, "settings file with the location answer")->capture_default_str();
    app.add_option("--events-db", eventsDb, "SQLite file where posted events are stored")->capture_default_str();
    // The two checks are joined by "or": 0 and 503 pass, 150 does not.
    app.add_option("--fail-status", failStatus, "answer every request with this HTTP status, 200-599 (0: off)")
        ->capture_default_str()
        ->check(CLI::IsMember({0}) | CLI::Range(200, 599));
    app.add_option("--delay-ms", delayMs, "wait this long before answering each request")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    app.add_option("--lose-answers", loseAnswers,
                   "store the first N posted events, then drop each connection unanswered")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--dump-events", dumpEvents, "print the stored events of the events database as JSON lines and exit");
    CLI11_PARSE(app, argc, argv);

    std::string error;
    // Handled before the settings and certificates are touched, so a dump needs neither. The
    // database is opened read-only, so a missing file is an error and is not created.
    if (dumpEvents) {
        const auto events = backend::ReadStoredEvents(eventsDb, &error);
        if (!events) {
            std::cerr << "quorlin_backend: " << error << std::endl;
            return 1;
        }
        for (const auto& event : *events) std::cout << backend::EventDumpLine(event) << "\n";
        std::cout.flush();
        return 0;
    }

    const auto location = backend::LoadLocationSettings(settings, &error);
    if (!location) {
        std::cerr << "quorlin_backend: " << error << std::endl;
        return 2;
    }

    backend::BackendServerOptions options;
    options.Port = port;
    // Each of the three paths falls back on its own: with --certs x and --key k.pem, the server
    // uses x/server.pem, k.pem and x/ca.pem.
    options.CertFile = cert.empty() ? certs + "/server.pem" : cert;
    options.KeyFile = key.empty() ? certs + "/server.key" : key;
    options.ClientCaFile = clientCa.empty() ? certs + "/ca.pem" : clientCa;
    options.ContentDir = content;
    options.EventsDb = eventsDb;
    // The settings are read once; going down and up again by signal keeps this answer.
    options.Location = *location;
    options.FailStatus = failStatus;
    options.Delay = std::chrono::milliseconds(delayMs);
    options.LoseAnswers = loseAnswers;
    options.Log = PrintLine;

    // The signals are taken by sigwait below, so they must be blocked before
    // the server's threads start and inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    for (int s : {SIGTERM, SIGINT, SIGUSR1, SIGUSR2}) sigaddset(&signals, s);
    // A signal that arrives while the server is still starting stays pending and is taken by the
    // first sigwait.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    backend::BackendServer server(std::move(options));
    if (!server.Start(&error)) {
        std::cerr << "quorlin_backend: " << error << std::endl;
        return 1;
    }
    for (;;) {
        int received = 0;
        // sigwait returns an error number, and received holds no signal then, so the wait is
        // simply repeated.
        if (sigwait(&signals, &received) != 0) continue;
        if (received == SIGUSR1) {
            // Only the listener goes away. The server object keeps its port, its open database and
            // the count of answers still to lose, and a second SIGUSR1 while down does nothing.
            server.Stop();
        } else if (received == SIGUSR2) {
            // A failure, such as the port having been taken meanwhile, leaves the process waiting,
            // so another SIGUSR2 can try again. While the server is up, Start returns true at
            // once.
            if (!server.Start(&error)) PrintLine("cannot come back up: " + error);
        } else {
            // Only SIGTERM and SIGINT are left here. Stop joins the listening thread, and the
            // return then destroys the server, which closes the database.
            PrintLine("stopping");
            server.Stop();
            return 0;
        }
    }
}
