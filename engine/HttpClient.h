#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class HttpMethod { Get, Post, Head };

struct HttpRequest {
    HttpMethod Method = HttpMethod::Get;
    std::string Url;          // a full https address
    std::string Body;         // sent with a POST
    std::string ContentType;  // of the POST body, e.g. "application/json"
    // A limit of this request's own for the whole exchange (a service with a
    // time-out of its own); zero keeps the client's TotalTimeout.
    std::chrono::milliseconds Timeout{0};
};

struct HttpResponse {
    // True when the server answered with a status line, whatever the status;
    // false when the exchange failed (no network, refused certificate,
    // time-out, cancelled), and Error says why.
    bool Received = false;
    long Status = 0;
    std::string Body;  // decoded when the server sent it gzip-compressed
    std::string Error;
};

struct HttpClientSettings {
    // The authorities that may sign the server's certificate; empty means the
    // system's trusted set. The server's certificate and host name are always
    // checked, whatever is set here.
    std::string CaFile;
    // A PKCS#12 file with the client certificate and its key, and its
    // password; empty means no client certificate.
    std::string ClientCertFile;
    std::string ClientCertPassword;
    // Every request ends by these limits, so that a hung connection becomes
    // an error and no caller waits for ever.
    std::chrono::milliseconds ConnectTimeout{10000};
    std::chrono::milliseconds TotalTimeout{30000};
};

// The engine's HTTPS client. Requests are queued to one worker thread, which
// runs them one after another over one connection cache, so connections and
// TLS sessions to a host are reused. Each request gets exactly one completion,
// posted to MainThreadDispatcher and run there: with the answer, with the
// failure, or with a cancellation when the client is destroyed first.
//
// Only https addresses are accepted and redirects are not followed. Nothing
// here logs the certificate password or the key.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    explicit HttpClient(HttpClientSettings settings);
    // Aborts the running request and cancels the queued ones; their
    // completions are still posted.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Any thread; returns at once.
    void Send(HttpRequest request, Completion onComplete);

private:
    struct Worker;
    std::unique_ptr<Worker> _worker;
};

}  // namespace engine
