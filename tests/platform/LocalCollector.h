#pragma once
// A collector on 127.0.0.1 for the analytics tests and benchmark: HTTPS with a
// certificate made for 127.0.0.1 on the spot (the client gets it as its CA file, so
// certificate checks stay on), taking POST /batch/ and keeping what arrives. It can
// answer 500 or hold requests until released, to play an outage or a hanging server.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class SSLServer;
}

namespace test_support {

class LocalCollector {
public:
    enum class Mode { accept, fail, hang };

    // Writes cert.pem and key.pem into `folder` and starts serving.
    explicit LocalCollector(const std::string& folder);
    ~LocalCollector();
    LocalCollector(const LocalCollector&) = delete;
    LocalCollector& operator=(const LocalCollector&) = delete;

    std::string endpoint() const;  // https://127.0.0.1:PORT
    const std::string& caFile() const { return caFile_; }

    void SetMode(Mode mode);
    // Lets held requests go on (they are then answered 200 and kept).
    void Release();

    // Waits (a bounded time) until at least `count` events have been accepted.
    bool WaitForEvents(size_t count, int maxMs = 20'000);
    // Waits until a request is being held.
    bool WaitForHeld(int maxMs = 20'000);
    // Waits until this many requests have been refused.
    bool WaitForFailures(int count, int maxMs = 20'000);

    std::vector<nlohmann::json> events() const;
    std::vector<std::string> apiKeys() const;
    int requests() const;
    int held() const;  // requests being held now
    int failures() const;

private:
    void Handle(const std::string& body, int& status);

    std::string caFile_;
    std::string keyFile_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Mode mode_ = Mode::accept;
    bool released_ = false;
    int held_ = 0;
    int requests_ = 0;
    int failures_ = 0;
    std::vector<nlohmann::json> events_;
    std::vector<std::string> apiKeys_;
};

}  // namespace test_support
