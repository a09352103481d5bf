/*
 * Runs a backend server inside the test process, with its content folder and SQLite events file
 * under one temporary directory. Tests put files into that folder and read events back through a
 * read-only connection of their own. Log lines arrive through a callback and share a mutex with
 * their reader.
 */
#include "tests/support/TestBackend.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <random>

namespace quorlin::test {
namespace fs = std::filesystem;

nlohmann::json TestBackend::DefaultLocation() {
    return {{"country", "Germany"}, {"country_code", "DE"}, {"show_user_centrics", true}, {"show_do_not_sell", false}};
}

TestBackend::TestBackend(const CertificateSet& certs) {
    std::random_device rd;
    // The random number keeps test programs that run side by side out of each other's files: 4711
    // gives quorlin-tests/backend-4711.
    _dir = fs::temp_directory_path() / "quorlin-tests" / ("backend-" + std::to_string(rd()));
    _contentDir = _dir / "content";
    _eventsDb = _dir / "events.sqlite";
    fs::create_directories(_contentDir);

    backend::BackendServerOptions options;
    options.CertFile = certs.ServerCert;
    options.KeyFile = certs.ServerKey;
    options.ClientCaFile = certs.CaFile;
    options.ContentDir = _contentDir;
    options.EventsDb = _eventsDb;
    options.Location = DefaultLocation();
    // The callback holds `this`, so the object must outlive the server. The lock lets LogLines
    // copy the list while a line is being added.
    options.Log = [this](const std::string& line) {
        std::lock_guard lock(_logMutex);
        _log.push_back(line);
    };
    _server = std::make_unique<backend::BackendServer>(std::move(options));
    std::string error;
    // ADD_FAILURE records the failure without leaving the constructor, so the test body still
    // runs.
    if (!_server->Start(&error)) ADD_FAILURE() << "the backend stand-in did not start: " << error;
}

TestBackend::~TestBackend() {
    // The server goes first, because its log callback uses members of this object and its files
    // lie in the directory removed below.
    _server.reset();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(_dir, ec);
}

std::string TestBackend::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(_server->Port()) + path;
}

void TestBackend::AddContent(const std::string& relativePath, const std::string& bytes) const {
    const fs::path file = _contentDir / relativePath;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A database that cannot be opened or queried gives an empty list, just like one without events.
std::vector<std::string> TestBackend::StoredPayloads() const {
    std::vector<std::string> payloads;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(_eventsDb.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT payload FROM events ORDER BY id", -1, &select, nullptr) == SQLITE_OK) {
            while (sqlite3_step(select) == SQLITE_ROW)
                payloads.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
        }
        sqlite3_finalize(select);
    }
    // SQLite can hand out a handle even when opening fails, so the close stands outside the
    // success branch.
    sqlite3_close(db);
    return payloads;
}

std::vector<std::string> TestBackend::LogLines() const {
    std::lock_guard lock(_logMutex);
    return _log;
}

engine::HttpClientSettings TestBackend::ClientSettings() {
    const CertificateSet& certs = TestCertificates();
    engine::HttpClientSettings settings;
    settings.CaFile = certs.CaFile.string();
    settings.ClientCertFile = certs.ClientP12.string();
    settings.ClientCertPassword = certs.Password;
    settings.ConnectTimeout = ScaledWallTime(std::chrono::seconds(5));
    settings.TotalTimeout = ScaledWallTime(std::chrono::seconds(10));
    return settings;
}

}  // namespace quorlin::test
