#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "apps/backend/BackendServer.h"
#include "engine/HttpClient.h"
#include "tests/support/RealTime.h"
#include "tests/support/TestCertificates.h"

namespace quorlin::test {

// The backend stand-in on a free loopback port, with the test certificates,
// an empty content folder and an events database of its own in a temporary
// folder. It serves from the moment it is made.
class TestBackend {
public:
    explicit TestBackend(const CertificateSet& certificates = TestCertificates());
    ~TestBackend();
    TestBackend(const TestBackend&) = delete;
    TestBackend& operator=(const TestBackend&) = delete;

    backend::BackendServer& Server() { return *_server; }
    // "https://127.0.0.1:<port>" followed by path.
    std::string Url(const std::string& path = "") const;
    const std::filesystem::path& ContentDir() const { return _contentDir; }
    const std::filesystem::path& EventsDb() const { return _eventsDb; }
    // Writes a file below the content folder.
    void AddContent(const std::string& relativePath, const std::string& bytes) const;
    // The payloads in the events database, oldest first.
    std::vector<std::string> StoredPayloads() const;
    // The server's log lines so far.
    std::vector<std::string> LogLines() const;
    // Client settings that trust this server and carry the test client certificate.
    static engine::HttpClientSettings ClientSettings();

    static nlohmann::json DefaultLocation();

private:
    std::filesystem::path _dir;
    std::filesystem::path _contentDir;
    std::filesystem::path _eventsDb;
    mutable std::mutex _logMutex;
    std::vector<std::string> _log;
    std::unique_ptr<backend::BackendServer> _server;
};

}  // namespace quorlin::test
