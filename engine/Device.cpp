/*
 * Holds the device settings in one process-wide state and gives access to them through static
 * getters and setters. Most setters just store a value for later readers; nothing here touches the
 * real screen or power settings. Two calls also notify: a resolution request and an alert are
 * stored first and then announced through an event, so whoever listens can act on them.
 */
#include "engine/Device.h"

namespace engine {
namespace {

struct DeviceState {
    int targetFrameRate = -1;
    int screenWidth = 1280;
    int screenHeight = 720;
    // Both stay 0 until the first SetResolution call.
    int requestedWidth = 0;
    int requestedHeight = 0;
    bool fullScreen = false;
    bool runInBackground = false;
    int sleepTimeout = -2;  // the platform's "system setting"
    float renderScale = 1.0f;
    bool batching = true;
    // The build macro only gives the starting value; SetDevelopmentBuild can change it while
    // running.
    bool development = ISLE_DEVELOPMENT_BUILD != 0;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string language = "English";
    std::vector<NativeAlert> alerts;
    Event<int, int, bool> onResolution;
    Event<const NativeAlert&> onAlert;
};

// Allocated on first use and never deleted, so the settings can still be read while other static
// objects are destroyed at exit.
DeviceState& S() {
    static DeviceState* s = new DeviceState();
    return *s;
}

}  // namespace

int Device::targetFrameRate() {
    return S().targetFrameRate;
}
void Device::SetTargetFrameRate(int fps) {
    S().targetFrameRate = fps;
}
int Device::screenWidth() {
    return S().screenWidth;
}
int Device::screenHeight() {
    return S().screenHeight;
}
// Records the size the screen has now. It raises no event and leaves the requested size alone.
void Device::SetScreenSize(int width, int height) {
    S().screenWidth = width;
    S().screenHeight = height;
}
// Records a wish, not a result: screenWidth and screenHeight keep their values until SetScreenSize
// is called. The fields are stored before the event, so a listener that reads them back sees the
// new request.
void Device::SetResolution(int width, int height, bool fullScreen) {
    DeviceState& s = S();
    s.requestedWidth = width;
    s.requestedHeight = height;
    s.fullScreen = fullScreen;
    s.onResolution.Invoke(width, height, fullScreen);
}
int Device::requestedWidth() {
    return S().requestedWidth;
}
int Device::requestedHeight() {
    return S().requestedHeight;
}
bool Device::fullScreen() {
    return S().fullScreen;
}
// Returned by reference so that callers subscribe to the shared event itself, not to a copy.
Event<int, int, bool>& Device::onResolutionRequested() {
    return S().onResolution;
}
bool Device::runInBackground() {
    return S().runInBackground;
}
void Device::SetRunInBackground(bool on) {
    S().runInBackground = on;
}
int Device::sleepTimeout() {
    return S().sleepTimeout;
}
void Device::SetSleepTimeout(int value) {
    S().sleepTimeout = value;
}
float Device::renderScale() {
    return S().renderScale;
}
void Device::SetRenderScale(float scale) {
    S().renderScale = scale;
}
bool Device::scriptableBatching() {
    return S().batching;
}
void Device::SetScriptableBatching(bool on) {
    S().batching = on;
}
bool Device::isDevelopmentBuild() {
    return S().development;
}
void Device::SetDevelopmentBuild(bool on) {
    S().development = on;
}
NetworkReachability Device::internetReachability() {
    return S().reachability;
}
void Device::SetInternetReachability(NetworkReachability r) {
    S().reachability = r;
}
std::string Device::systemLanguage() {
    return S().language;
}
void Device::SetSystemLanguage(std::string language) {
    S().language = std::move(language);
}
// The alert joins the list before listeners run, so it is recorded even with nobody listening.
// They receive a reference into that list, which a later alert may move, so a listener that keeps
// the alert must copy it.
void Device::ShowAlert(NativeAlert alert) {
    DeviceState& s = S();
    s.alerts.push_back(alert);
    s.onAlert.Invoke(s.alerts.back());
}
const std::vector<NativeAlert>& Device::alerts() {
    return S().alerts;
}
Event<const NativeAlert&>& Device::onAlert() {
    return S().onAlert;
}

}  // namespace engine
