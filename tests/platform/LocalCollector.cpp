#include "tests/platform/LocalCollector.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>

#include <httplib.h>

namespace test_support {
namespace {

void AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("certificate extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A self-signed certificate for 127.0.0.1 that is its own CA.
void MakeCertificate(const std::string& certFile, const std::string& keyFile) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) throw std::runtime_error("key generation");
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1");
    AddExtension(cert, NID_subject_key_identifier, "hash");
    X509_sign(cert, key, EVP_sha256());
    FILE* out = std::fopen(certFile.c_str(), "w");
    PEM_write_X509(out, cert);
    std::fclose(out);
    out = std::fopen(keyFile.c_str(), "w");
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(cert);
    EVP_PKEY_free(key);
}

}  // namespace

LocalCollector::LocalCollector(const std::string& folder)
    : caFile_(folder + "/cert.pem"), keyFile_(folder + "/key.pem") {
    std::signal(SIGPIPE, SIG_IGN);  // answering a client that gave up must not end the test
    MakeCertificate(caFile_, keyFile_);
    server_ = std::make_unique<httplib::SSLServer>(caFile_.c_str(), keyFile_.c_str());
    if (!server_->is_valid()) throw std::runtime_error("collector certificate");
    server_->Post("/batch/", [this](const httplib::Request& req, httplib::Response& res) {
        int status = 200;
        Handle(req.body, status);
        res.status = status;
        res.set_content("{\"status\":1}", "application/json");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("collector port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() before the accept loop runs would be missed, leaving the loop to run forever.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalCollector::~LocalCollector() {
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
    if (mode_ == Mode::fail) {
        ++failures_;
        status = 500;
        changed_.notify_all();
        return;
    }
    nlohmann::json batch = nlohmann::json::parse(body, nullptr, false);
    if (!batch.is_object() || !batch.contains("batch") || !batch["batch"].is_array()) {
        status = 400;
        return;
    }
    apiKeys_.push_back(batch.value("api_key", ""));
    for (auto& e : batch["batch"]) events_.push_back(e);
    changed_.notify_all();
}

bool LocalCollector::WaitForEvents(size_t count, int maxMs) {
    std::unique_lock lock(mutex_);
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
