#pragma once
// Where analytics go and the services' keys and identifiers. Read from the settings file
// "analytics.json" in the save folder, then from environment variables, which win:
//   ISLEOPOLIS_ANALYTICS_ENDPOINT      endpoint      the collector, https://host[:port][/path]
//   ISLEOPOLIS_ANALYTICS_KEY           api_key       the collector's project key
//   ISLEOPOLIS_ANALYTICS_CA_FILE       ca_file       extra CA certificates (PEM) to trust
//   ISLEOPOLIS_FUNNEL_DEPLOY_KEY       funnel_deploy_key
//   ISLEOPOLIS_ATTRIBUTION_DEV_KEY     attribution_dev_key
//   ISLEOPOLIS_ATTRIBUTION_APP_ID      attribution_app_id
//   ISLEOPOLIS_ATTRIBUTION_CALLBACK_OBJECT  attribution_callback_object
//   ISLEOPOLIS_SOCIAL_SHARE_LINK       social_share_link
// Every value defaults to empty. Keys are never logged; at most the endpoint's host is.

#include <string>

namespace platform {

class AnalyticsSettings {
public:
    static constexpr const char* kFileName = "analytics.json";

    std::string endpoint;
    std::string apiKey;
    std::string caFile;
    std::string funnelDeployKey;
    std::string attributionDeveloperKey;
    std::string attributionAppId;
    std::string attributionCallbackObject;
    std::string socialShareLink;

    // The file in `folder` (missing: all empty), then the environment. Problems with the
    // file are logged (never its values) and leave the fields it could not give empty.
    static AnalyticsSettings Load(const std::string& folder);

    // An endpoint and a key are set and the endpoint is a plain https:// address.
    bool CanSend() const;
    // Why CanSend is false, for the log ("" when it is true).
    std::string WhyNotSending() const;
    // The endpoint's host (and port), without any user name or password; "" when unusable.
    std::string EndpointHost() const;
    // endpoint + "/batch/" (one slash between them).
    std::string BatchUrl() const;

    // The settings of the running analytics (what the game's controllers read their keys
    // from); the environment alone until the analytics start.
    static const AnalyticsSettings& Current();
    static void SetCurrent(const AnalyticsSettings& settings);
};

}  // namespace platform
