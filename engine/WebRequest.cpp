/*
 * Keeps one HttpClient, its settings and a count of open requests in a shared static state. Send
 * makes the client on first use and wraps each completion to keep the count.
 */
#include "engine/WebRequest.h"

#include <memory>

#include "engine/Statics.h"

namespace engine {
namespace {
struct State {
    HttpClientSettings settings;
    std::unique_ptr<HttpClient> client;
    int inFlight = 0;
};
State& S() { return StaticState<State>::Get(); }
}  // namespace

void WebRequest::Configure(HttpClientSettings settings) {
    S().settings = std::move(settings);
    // Dropping the client makes the next Send build one from the new settings.
    S().client.reset();
}

void WebRequest::Send(HttpRequest request, HttpClient::Completion onComplete) {
    if (!S().client) S().client = std::make_unique<HttpClient>(S().settings);
    // Counted on the main thread, where both Send and the completion run.
    ++S().inFlight;
    S().client->Send(std::move(request), [onComplete = std::move(onComplete)](const HttpResponse& response) {
        // Lowered before onComplete runs, so a handler that asks InFlight no longer counts its own
        // request.
        if (StaticState<State>::Exists() && S().inFlight > 0) --S().inFlight;
        if (onComplete) onComplete(response);
    });
}

int WebRequest::InFlight() { return StaticState<State>::Exists() ? S().inFlight : 0; }

std::string WebRequest::ErrorText(const HttpResponse& response) {
    if (!response.Received) return response.Error.empty() ? "no answer" : response.Error;
    return "HTTP/1.1 " + std::to_string(response.Status);
}

}  // namespace engine
