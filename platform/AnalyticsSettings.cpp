/*
 * Fills the analytics settings from a JSON file and then from the environment, and derives from
 * them whether sending is possible, the address to post to and a host name fit for the log. One
 * table ties each file key and variable to its member, and both readers walk it, so a new setting
 * needs a member and a row there. The settings in use sit in one shared slot, filled from the
 * environment on first use unless SetCurrent came earlier.
 */
#include "platform/AnalyticsSettings.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"

namespace platform {
namespace {

struct Field {
    const char* fileKey;
    const char* envName;
    // A pointer to member lets one loop write to whichever field the row names.
    std::string AnalyticsSettings::*member;
};

const Field kFields[] = {
    {"endpoint", "ISLEOPOLIS_ANALYTICS_ENDPOINT", &AnalyticsSettings::endpoint},
    {"api_key", "ISLEOPOLIS_ANALYTICS_KEY", &AnalyticsSettings::apiKey},
    {"ca_file", "ISLEOPOLIS_ANALYTICS_CA_FILE", &AnalyticsSettings::caFile},
    {"funnel_deploy_key", "ISLEOPOLIS_FUNNEL_DEPLOY_KEY", &AnalyticsSettings::funnelDeployKey},
    {"attribution_dev_key", "ISLEOPOLIS_ATTRIBUTION_DEV_KEY", &AnalyticsSettings::attributionDeveloperKey},
    {"attribution_app_id", "ISLEOPOLIS_ATTRIBUTION_APP_ID", &AnalyticsSettings::attributionAppId},
    {"attribution_callback_object", "ISLEOPOLIS_ATTRIBUTION_CALLBACK_OBJECT",
     &AnalyticsSettings::attributionCallbackObject},
    {"social_share_link", "ISLEOPOLIS_SOCIAL_SHARE_LINK", &AnalyticsSettings::socialShareLink},
};

void ReadFile(const std::string& folder, AnalyticsSettings& s) {
    if (folder.empty()) return;
    const std::string path = folder + "/" + AnalyticsSettings::kFileName;
    struct stat info {};
    // A missing file is an ordinary case and gives no warning.
    if (::stat(path.c_str(), &info) != 0) return;
    // The file holds keys: say so when others on the machine can read it.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        engine::Debug::LogWarning(std::string("Analytics: ") + AnalyticsSettings::kFileName +
                                  " can be read by other users; chmod 600 it");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken text yields a discarded value, which fails the object
    // test just as an array does.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_object()) {
        engine::Debug::LogWarning(std::string("Analytics: ") + AnalyticsSettings::kFileName +
                                  " is not a JSON object; it is ignored");
        return;
    }
    for (const Field& f : kFields) {
        auto it = j.find(f.fileKey);
        if (it == j.end()) continue;
        // A wrong entry costs only itself; the rest of the file still counts.
        if (!it->is_string()) {
            engine::Debug::LogWarning(std::string("Analytics: ") + AnalyticsSettings::kFileName + ": \"" +
                                      f.fileKey + "\" must be a text; it is ignored");
            continue;
        }
        s.*f.member = it->get<std::string>();
    }
}

bool HasControlOrSpace(const std::string& s) {
    // Unsigned, because bytes of UTF-8 text above 0x7f could be negative as plain char and pass
    // for control characters.
    for (unsigned char c : s)
        if (c <= ' ' || c == 0x7f) return true;
    return false;
}

constexpr std::string_view kScheme = "https://";

std::optional<AnalyticsSettings>& CurrentSlot() {
    static std::optional<AnalyticsSettings> current;
    return current;
}

}  // namespace

AnalyticsSettings AnalyticsSettings::Load(const std::string& folder) {
    AnalyticsSettings s;
    ReadFile(folder, s);
    for (const Field& f : kFields) {
        // A variable set to empty text counts as unset, so it cannot blank a value from the file.
        if (const char* value = std::getenv(f.envName); value && *value) s.*f.member = value;
    }
    return s;
}

// The first failing check gives the reason, and no text here contains a setting's value. CanSend
// rests on this method, so the two cannot disagree.
std::string AnalyticsSettings::WhyNotSending() const {
    if (endpoint.empty()) return "no collector endpoint is set";
    if (endpoint.compare(0, kScheme.size(), kScheme) != 0 || HasControlOrSpace(endpoint) ||
        EndpointHost().empty())
        return "the collector endpoint must be an https:// address";
    if (apiKey.empty()) return "no collector key is set";
    return "";
}

bool AnalyticsSettings::CanSend() const {
    return WhyNotSending().empty();
}

std::string AnalyticsSettings::EndpointHost() const {
    if (endpoint.compare(0, kScheme.size(), kScheme) != 0) return "";
    std::string rest = endpoint.substr(kScheme.size());
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // user:password@host must never reach the log.
    if (size_t at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    return rest;
}

std::string AnalyticsSettings::BatchUrl() const {
    std::string base = endpoint;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/batch/";
}

const AnalyticsSettings& AnalyticsSettings::Current() {
    auto& current = CurrentSlot();
    // The environment is read only when the slot is empty. A later SetCurrent assigns into the
    // same object, so references handed out earlier see the new values.
    if (!current) current = Load("");
    return *current;
}

void AnalyticsSettings::SetCurrent(const AnalyticsSettings& settings) {
    CurrentSlot() = settings;
}

}  // namespace platform
