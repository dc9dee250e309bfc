/*
 * Runs a worker thread that delivers queued events to the collector and keeps the outbox's
 * write-ahead log short. Each round checkpoints, then reads the oldest rows, posts them as one
 * batch and deletes them after a 2xx answer, going on until no rows come back or a stop is asked
 * for. Deletion follows delivery, so an event can arrive twice. The frame thread reaches the
 * worker through flags and a condition variable, and gets back atomic counters and log lines. The
 * outbox must outlive the thread.
 */
#include "platform/AnalyticsSender.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <csignal>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/AnalyticsOutbox.h"

namespace platform {
namespace {

void GlobalInit() {
    // A local static runs this once, however many senders are made. The signal setting holds for
    // the whole process.
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // A collector that drops the connection must not end the game.
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)done;
}

// Any return value other than the full length makes curl fail the transfer; the answer's text is
// not needed, only its status.
size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// A nonzero result makes curl end the transfer with an error, which Run tells from a real failure
// by looking at stop_.
int Progress(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

}  // namespace

// send_ is worked out from the member settings_, which is declared earlier and so already filled,
// not from the moved-from parameter.
AnalyticsSender::AnalyticsSender(AnalyticsOutbox& outbox, AnalyticsSettings settings, Options options)
    : outbox_(outbox), settings_(std::move(settings)), options_(options), send_(settings_.CanSend()) {
    GlobalInit();  // once, from the frame thread, before any worker uses curl
}

AnalyticsSender::~AnalyticsSender() {
    Stop();
}

void AnalyticsSender::Start() {
    if (thread_.joinable()) return;
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
}

// stop_ is set before the mutex is taken. A worker that has just found it false is then already
// waiting when the notification comes; without the lock it could miss it and sleep out its whole
// wait.
void AnalyticsSender::Stop() {
    stop_ = true;
    {
        std::lock_guard lock(mutex_);
        pending_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

// The flag outlasts the notification: a wake during a send makes the next wait return at once, and
// several wakes merge into one round.
void AnalyticsSender::Wake() {
    {
        std::lock_guard lock(mutex_);
        pending_ = true;
    }
    wake_.notify_one();
}

std::vector<std::string> AnalyticsSender::TakeLog() {
    std::lock_guard lock(logMutex_);
    return std::exchange(log_, {});
}

void AnalyticsSender::Note(std::string line) {
    std::lock_guard lock(logMutex_);
    log_.push_back(std::move(line));
}

void AnalyticsSender::Pause(int ms) {
    std::unique_lock lock(mutex_);
    // Wake signals the same variable, but the condition tests stop_ alone, so new events do not
    // cut a retry pause short.
    wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_.load(); });
}

void AnalyticsSender::Run() {
    int retryMs = options_.retryMinMs;
    // Marks an outage, so it gives one log line at its start and one at its end, while failures_
    // counts each failed attempt.
    bool failing = false;
    while (!stop_) {
        {
            std::unique_lock lock(mutex_);
            // Also looks again now and then: rows may have come from an earlier run.
            wake_.wait_for(lock, std::chrono::seconds(5), [this] { return pending_ || stop_.load(); });
            // Cleared before the outbox is read, so a wake that arrives from here on leads to
            // another round.
            pending_ = false;
        }
        outbox_.Checkpoint();
        while (send_ && !stop_) {
            std::string error;
            std::vector<AnalyticsOutbox::Row> rows = outbox_.Oldest(options_.batchSize, &error);
            if (!error.empty()) Note("Analytics: cannot read the outbox: " + error);
            if (rows.empty()) break;
            // The key is quoted and escaped by the JSON library, but the rows are joined as they
            // stand, so each stored body must already be valid JSON.
            std::string body = "{\"api_key\":" + nlohmann::json(settings_.apiKey).dump() + ",\"batch\":[";
            for (size_t i = 0; i < rows.size(); ++i) {
                if (i) body += ',';
                body += rows[i].body;
            }
            body += "]}";
            std::string why;
            if (!Post(body, &why)) {
                // A transfer cut off by Stop is neither counted nor logged as a failure.
                if (stop_) break;
                ++failures_;
                if (!failing)
                    Note(fmt::format("Analytics: sending to {} failed ({}); trying again later",
                                     settings_.EndpointHost(), why));
                failing = true;
                Pause(retryMs);
                // With the default options the pauses are 1, 2, 4, 8, 16 and 32 seconds, then 60,
                // as 64 is over the limit. The next try reads the outbox afresh, so its batch may
                // differ.
                retryMs = std::min(retryMs * 2, options_.retryMaxMs);
                continue;
            }
            if (failing) Note(fmt::format("Analytics: sending to {} works again", settings_.EndpointHost()));
            failing = false;
            retryMs = options_.retryMinMs;
            outbox_.RemoveThrough(rows.back().id, &error);
            if (!error.empty()) Note("Analytics: cannot clear sent events from the outbox: " + error);
            sent_ += static_cast<int64_t>(rows.size());
        }
    }
    if (curl_) curl_easy_cleanup(curl_);
    curl_ = nullptr;
}

bool AnalyticsSender::Post(const std::string& body, std::string* why) {
    // One handle for the thread's life keeps the connection (and its TLS session) open.
    if (!curl_) curl_ = curl_easy_init();
    CURL* curl = curl_;
    if (!curl) {
        *why = "no HTTP client";
        return false;
    }
    // Clears the last request's options but keeps the open connection, which is why all options
    // are set again below.
    curl_easy_reset(curl);
    const std::string url = settings_.BatchUrl();
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    // No 100-continue round trip before each batch.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings_.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, settings_.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Keeps curl from using signals for timeouts, which does not suit a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // curl keeps only the pointer, so the body must stay unchanged until the transfer returns.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.requestTimeoutMs));
    // Lets Stop abandon a transfer to a collector that hangs.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop_);
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The handle outlives this call, but the header list and errorText do not, so it must let go
    // of both first.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_slist_free_all(headers);
    if (rc != CURLE_OK) {
        // A broken connection is not reused.
        curl_easy_cleanup(curl_);
        curl_ = nullptr;
        *why = errorText[0] ? errorText : curl_easy_strerror(rc);
        return false;
    }
    // Redirects are not followed, so 204 passes while 301 is reported as a failure.
    if (status < 200 || status > 299) {
        *why = fmt::format("HTTP {}", status);
        return false;
    }
    return true;
}

}  // namespace platform
