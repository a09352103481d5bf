#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/MainThreadDispatcher.h"

namespace engine {
namespace {

constexpr const char* kCancelled = "request cancelled";

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

void Complete(HttpClient::Completion completion, HttpResponse response) {
    MainThreadDispatcher::Post([completion = std::move(completion), response = std::move(response)] {
        if (completion) completion(response);
    });
}

HttpResponse Failure(std::string error) {
    HttpResponse response;
    response.Error = std::move(error);
    return response;
}

}  // namespace

struct HttpClient::Worker {
    struct Job {
        HttpRequest request;
        Completion completion;
    };

    explicit Worker(HttpClientSettings s) : settings(std::move(s)) {
        GlobalInit();
        // The multi handle holds the connection cache for every request of
        // this client; it is made here, before the thread starts, so that the
        // destructor can wake a running transfer and free it after the join.
        multi = curl_multi_init();
        thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (multi) curl_multi_wakeup(multi);
        thread.join();
        // Last, once the easy handle has left it and been cleaned up.
        if (multi) curl_multi_cleanup(multi);
    }

    void Enqueue(Job job) {
        {
            std::lock_guard lock(mutex);
            if (!stopping) {
                jobs.push_back(std::move(job));
                wake.notify_all();
                return;
            }
        }
        Complete(std::move(job.completion), Failure(kCancelled));
    }

    void Run() {
        CURL* handle = multi ? curl_easy_init() : nullptr;
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (stopping) break;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            HttpResponse response =
                handle ? Perform(handle, job.request) : Failure("the HTTP client could not be created");
            Complete(std::move(job.completion), std::move(response));
        }
        if (handle) curl_easy_cleanup(handle);
        std::deque<Job> left;
        {
            std::lock_guard lock(mutex);
            left.swap(jobs);
        }
        for (Job& job : left) Complete(std::move(job.completion), Failure(kCancelled));
    }

    bool StopRequested() {
        std::lock_guard lock(mutex);
        return stopping;
    }

    struct Outcome {
        CURLcode code = CURLE_OK;
        bool cancelled = false;
        std::string multiError;
    };

    // Runs the transfer set up on h to its end, or until the client is
    // destroyed. A transfer is never aborted from inside libcurl (a progress
    // callback's abort): libcurl 7.88 skips its end-of-transfer step when that
    // abort comes after the last byte of an answer, and loses the decoders of
    // a compressed answer. Removing the handle from the multi handle ends a
    // transfer at any stage through that step, and frees what it holds.
    Outcome Transfer(CURL* h) {
        Outcome outcome;
        if (const CURLMcode added = curl_multi_add_handle(multi, h); added != CURLM_OK) {
            outcome.multiError = curl_multi_strerror(added);
            return outcome;
        }
        for (bool finished = false; !finished;) {
            int running = 0;
            CURLMcode mc = curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == h) {
                    outcome.code = message->data.result;
                    finished = true;
                }
            }
            if (finished) break;
            if (mc == CURLM_OK && StopRequested()) {
                outcome.cancelled = true;
                break;
            }
            // Sleeps until the socket is ready, libcurl's next time-out, or
            // the destructor's wake-up.
            if (mc == CURLM_OK) mc = curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
            if (mc != CURLM_OK) {
                outcome.multiError = curl_multi_strerror(mc);
                break;
            }
        }
        curl_multi_remove_handle(multi, h);
        return outcome;
    }

    HttpResponse Perform(CURL* h, const HttpRequest& request) {
        // A reset keeps the connection and TLS session caches of the handle.
        curl_easy_reset(h);
        char errorText[CURL_ERROR_SIZE] = {};
        std::string body;
        curl_slist* headers = nullptr;

        curl_easy_setopt(h, CURLOPT_URL, request.Url.c_str());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        // Requests go out in more than one small write (head, then body): the
        // small-packet delay would hold the second until the server's delayed
        // acknowledgement. Recent libcurl does this by default; we rely on it.
        curl_easy_setopt(h, CURLOPT_TCP_NODELAY, 1L);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.ConnectTimeout.count()));
        const auto total = request.Timeout.count() > 0 ? request.Timeout : settings.TotalTimeout;
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(total.count()));
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!settings.CaFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, settings.CaFile.c_str());
        if (!settings.ClientCertFile.empty()) {
            curl_easy_setopt(h, CURLOPT_SSLCERT, settings.ClientCertFile.c_str());
            curl_easy_setopt(h, CURLOPT_SSLCERTTYPE, "P12");
            curl_easy_setopt(h, CURLOPT_KEYPASSWD, settings.ClientCertPassword.c_str());
        }
        // Every encoding libcurl can decode is offered and decoded on arrival.
        curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);

        switch (request.Method) {
            case HttpMethod::Get: curl_easy_setopt(h, CURLOPT_HTTPGET, 1L); break;
            case HttpMethod::Head: curl_easy_setopt(h, CURLOPT_NOBODY, 1L); break;
            case HttpMethod::Post:
                curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
                curl_easy_setopt(h, CURLOPT_COPYPOSTFIELDS, request.Body.c_str());
                if (!request.ContentType.empty())
                    headers = curl_slist_append(headers, ("Content-Type: " + request.ContentType).c_str());
                // No "Expect: 100-continue" round trip before the body.
                headers = curl_slist_append(headers, "Expect:");
                curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
                break;
        }

        const Outcome outcome = Transfer(h);
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
        curl_slist_free_all(headers);

        if (outcome.cancelled) return Failure(kCancelled);
        if (!outcome.multiError.empty()) return Failure(outcome.multiError);
        const CURLcode code = outcome.code;
        if (code != CURLE_OK) {
            std::string detail = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
            // curl words a time-out by the phase it hit ("Operation timed
            // out", "SSL connection timeout"); a caller sees one word for it.
            if (code == CURLE_OPERATION_TIMEDOUT && detail.find("timed out") == std::string::npos)
                detail = "timed out: " + detail;
            return Failure(std::move(detail));
        }
        HttpResponse response;
        response.Received = true;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.Status);
        response.Body = std::move(body);
        return response;
    }

    const HttpClientSettings settings;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    std::thread thread;
};

HttpClient::HttpClient(HttpClientSettings settings) : _worker(std::make_unique<Worker>(std::move(settings))) {}

HttpClient::~HttpClient() = default;

void HttpClient::Send(HttpRequest request, Completion onComplete) {
    _worker->Enqueue({std::move(request), std::move(onComplete)});
}

}  // namespace engine
