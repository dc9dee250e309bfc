/*
 * Looks a setting up in the process environment on each call, uncached.
 */
#include "analytics/AnalyticsSettings.h"

#include <cstdlib>

std::string AnalyticsSettings::Read(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? std::string(value) : std::string();
}
