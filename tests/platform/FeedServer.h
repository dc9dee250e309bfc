#pragma once
// A published worksheet feed on the loopback address for tests and benchmarks: HTTPS with a
// certificate made for 127.0.0.1 on the spot, whose PEM file the client is given as its CA,
// so the client's certificate checks stay on. It serves the fixture's feed pages (a folder
// of worksheets.xml and cells-<sheet>.xml) and can be told to fail in the ways a real
// server does.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/platform/LoopbackCertificate.h"

namespace isle_test {

class FeedServer {
public:
    enum class Fault { none, notFound, slow, truncated, empty };

    static constexpr const char* kSpreadsheetId = "fixture-sheet_1";

    // `pages`: the folder of feed pages; `scratch`: where the certificate files go.
    FeedServer(std::filesystem::path pages, const std::filesystem::path& scratch) : pages_(std::move(pages)) {
        std::filesystem::create_directories(scratch);
        certFile_ = (scratch / "feed-ca.pem").string();
        keyFile_ = (scratch / "feed-key.pem").string();
        test_support::MakeLoopbackCertificate(certFile_, keyFile_);
        server_ = std::make_unique<httplib::SSLServer>(certFile_.c_str(), keyFile_.c_str());
        if (!server_->is_valid()) throw std::runtime_error("the feed server's certificate was refused");
        // Headers and body go out in separate writes; without this each page waits for a delayed ack.
        server_->set_tcp_nodelay(true);
        server_->Get(R"(/feeds/worksheets/([^/]+)/public/full)", [this](const auto& req, auto& res) {
            if (req.matches[1] != kSpreadsheetId) {
                res.status = 404;
                return;
            }
            Serve(req, res, "worksheets.xml");
        });
        server_->Get(R"(/feeds/cells/([^/]+)/([^/]+)/public/full)", [this](const auto& req, auto& res) {
            Serve(req, res, "cells-" + std::string(req.matches[2]) + ".xml");
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("the feed server could not bind");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~FeedServer() {
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }

    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    const std::string& CaFile() const { return certFile_; }
    // Requests whose path holds `where` (every request when empty) fail with `fault`.
    void SetFault(Fault fault, std::string where = {}) {
        std::lock_guard lock(mutex_);
        fault_ = fault;
        faultWhere_ = std::move(where);
    }
    int Requests() const { return requests_; }
    std::string LastUserAgent() const {
        std::lock_guard lock(mutex_);
        return lastUserAgent_;
    }

private:
    void Serve(const httplib::Request& req, httplib::Response& res, const std::string& file) {
        ++requests_;
        Fault fault = Fault::none;
        {
            std::lock_guard lock(mutex_);
            lastUserAgent_ = req.get_header_value("User-Agent");
            if (faultWhere_.empty() || req.path.find(faultWhere_) != std::string::npos) fault = fault_;
        }
        if (fault == Fault::notFound || !std::filesystem::exists(pages_ / file)) {
            res.status = 404;
            return;
        }
        std::string body = Page(file);
        if (fault == Fault::empty && file == "worksheets.xml") {
            body = body.substr(0, body.find("<entry>")) + "</feed>\n";
        }
        if (fault == Fault::slow) std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        if (fault == Fault::truncated) {
            // Promise the whole page, send half of it, then drop the connection.
            auto shared = std::make_shared<std::string>(std::move(body));
            res.set_content_provider(shared->size(), "application/atom+xml",
                                     [shared](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;
                                         sink.write(shared->data(), shared->size() / 2);
                                         return true;
                                     });
            return;
        }
        res.set_content(body, "application/atom+xml");
    }

    std::string Page(const std::string& file) const {
        std::ifstream in(pages_ / file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string page = text.str();
        Replace(page, "{{BASE}}", "https://" + Host());
        Replace(page, "{{ID}}", kSpreadsheetId);
        return page;
    }

    static void Replace(std::string& text, const std::string& from, const std::string& to) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }

    std::filesystem::path pages_;
    std::string certFile_;
    std::string keyFile_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    Fault fault_ = Fault::none;
    std::string faultWhere_;
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::string lastUserAgent_;
};

}  // namespace isle_test
