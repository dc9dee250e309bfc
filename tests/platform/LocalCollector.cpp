/*
 * Plays the analytics server from inside the test process. The httplib accept loop runs in its own
 * thread and hands each POST to Handle, which answers according to the current mode and records
 * what it accepted. One mutex guards the mode, the counters and the records, and one condition
 * variable tells the waiting test thread that they changed. A test steers with SetMode and
 * Release, waits with the WaitFor methods, then reads copies of the records.
 */
#include "tests/platform/LocalCollector.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>

#include <httplib.h>

#include "tests/platform/LoopbackCertificate.h"

namespace test_support {

LocalCollector::LocalCollector(const std::string& folder)
    : caFile_(folder + "/cert.pem"), keyFile_(folder + "/key.pem") {
    std::signal(SIGPIPE, SIG_IGN);  // answering a client that gave up must not end the test
    // The files must be written before the server is built, because its constructor loads them.
    // The folder has to exist already, as it is not created here.
    MakeLoopbackCertificate(caFile_, keyFile_);
    server_ = std::make_unique<httplib::SSLServer>(caFile_.c_str(), keyFile_.c_str());
    if (!server_->is_valid()) throw std::runtime_error("collector certificate");
    server_->Post("/batch/", [this](const httplib::Request& req, httplib::Response& res) {
        int status = 200;
        Handle(req.body, status);
        res.status = status;
        res.set_content("{\"status\":1}", "application/json");
    });
    // Binding picks a free port, and it happens before the thread starts so that endpoint() is
    // right as soon as the constructor returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("collector port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() before the accept loop runs would be missed, leaving the loop to run forever.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalCollector::~LocalCollector() {
    // A held request would otherwise keep its handler waiting for up to 30 seconds, and the join
    // with it. The join comes before the members go, since handlers use the mutex and the records.
    Release();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string LocalCollector::endpoint() const {
    return "https://127.0.0.1:" + std::to_string(port_);
}

void LocalCollector::SetMode(Mode mode) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
    // Rearms the hold: with released_ still true from an earlier Release, a hang would end at
    // once. Requests already held are not woken by a mode change.
    released_ = false;
}

void LocalCollector::Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    mode_ = Mode::accept;
    changed_.notify_all();
}

void LocalCollector::Handle(const std::string& body, int& status) {
    std::unique_lock lock(mutex_);
    ++requests_;
    if (mode_ == Mode::hang) {
        ++held_;
        changed_.notify_all();
        // Bounded, so a broken test cannot hold the server forever.
        changed_.wait_for(lock, std::chrono::seconds(30), [this] { return released_; });
        --held_;
    }
    // Tested after the hold, with the mode as it is by then. Release sets accept, so a released
    // request passes on to be parsed and kept.
    if (mode_ == Mode::fail) {
        ++failures_;
        status = 500;
        changed_.notify_all();
        return;
    }
    // With exceptions off, bad JSON gives a discarded value, which is no object and so ends as
    // 400. Such a request counts in requests_ but not in failures_.
    nlohmann::json batch = nlohmann::json::parse(body, nullptr, false);
    if (!batch.is_object() || !batch.contains("batch") || !batch["batch"].is_array()) {
        status = 400;
        return;
    }
    // One key is kept per accepted batch, empty if the field is absent. A batch of three events
    // thus adds one key and three events.
    apiKeys_.push_back(batch.value("api_key", ""));
    for (auto& e : batch["batch"]) events_.push_back(e);
    changed_.notify_all();
}

bool LocalCollector::WaitForEvents(size_t count, int maxMs) {
    std::unique_lock lock(mutex_);
    // Counts from construction, so it returns true at once if enough events are already there, and
    // false if the time runs out first.
    return changed_.wait_for(lock, std::chrono::milliseconds(maxMs), [&] { return events_.size() >= count; });
}

bool LocalCollector::WaitForHeld(int maxMs) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(maxMs), [&] { return held_ > 0; });
}

bool LocalCollector::WaitForFailures(int count, int maxMs) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(maxMs), [&] { return failures_ >= count; });
}

std::vector<nlohmann::json> LocalCollector::events() const {
    // Returned as a copy made under the lock, since a handler may append while the caller reads.
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> LocalCollector::apiKeys() const {
    std::lock_guard lock(mutex_);
    return apiKeys_;
}

int LocalCollector::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int LocalCollector::held() const {
    std::lock_guard lock(mutex_);
    return held_;
}

int LocalCollector::failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

}  // namespace test_support
