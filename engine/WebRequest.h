#pragma once
#include <functional>

#include "engine/HttpClient.h"

namespace engine {

// The program's shared web request channel for content downloads: one HTTPS
// client for the content catalogue and its bundles. Completions run on the
// main thread.
class WebRequest {
public:
    // Settings of the client made on the next request (the authorities the
    // content server's certificate may come from, time-outs). Peer and host
    // are always verified.
    static void Configure(HttpClientSettings settings);
    static void Send(HttpRequest request, HttpClient::Completion onComplete);
    // Requests sent whose completion has not run yet (a test holds its clock
    // still while one is under way).
    static int InFlight();
    // A GET answered with status 200.
    static bool Succeeded(const HttpResponse& response) { return response.Received && response.Status == 200; }
    // The reason of a failed GET, for logs.
    static std::string ErrorText(const HttpResponse& response);
};

}  // namespace engine
