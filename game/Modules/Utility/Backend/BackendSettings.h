#pragma once
#include <chrono>
#include <string>

#include "engine/HttpClient.h"

namespace quorlin {

// Where the backend and the content server are, and how the program proves
// itself to them. These belong to the deployment, not to the code: they are
// read from "settings.json" in the data folder, and each can be overridden by
// an environment variable.
//
//   settings.json key        environment variable           default
//   "backend_url"            QUORLIN_BACKEND_URL            https://127.0.0.1:8443
//   "content_url"            QUORLIN_CONTENT_URL            the backend address
//   "backend_ca"             QUORLIN_BACKEND_CA             the system's trusted CAs
//   "client_cert"            QUORLIN_CLIENT_CERT            none (the backend refuses)
//   "client_cert_password"   QUORLIN_CLIENT_CERT_PASSWORD   empty
//   "connect_timeout_ms"     QUORLIN_BACKEND_CONNECT_TIMEOUT_MS   10000
//   "request_timeout_ms"     QUORLIN_BACKEND_REQUEST_TIMEOUT_MS   30000
//
// Relative file paths in settings.json are taken from the data folder.
// Addresses are kept without a trailing slash.
struct BackendSettings {
    std::string BackendUrl;
    std::string ContentUrl;
    std::string CaFile;
    std::string ClientCertFile;  // PKCS#12: the client certificate with its key
    std::string ClientCertPassword;
    // Every request ends by these limits (a whole number of milliseconds, up
    // to ten minutes), so that a hung connection becomes an error instead of a
    // caller waiting for ever.
    std::chrono::milliseconds ConnectTimeout{10000};
    std::chrono::milliseconds RequestTimeout{30000};

    // Reads the file and the environment; a broken file or value is logged
    // and its defaults are used.
    static BackendSettings Load();

    // The HTTPS client settings for the backend and the content server alike:
    // both ask for the same client certificate.
    engine::HttpClientSettings HttpSettings() const;
};

}  // namespace quorlin
