#pragma once
// Random identifiers (UUID version 4, RFC 4122 text form) from the kernel's random source,
// for install ids and for the per-event ids a collector uses to drop a repeat.

#include <string>

namespace platform {

class Uuid {
public:
    // "xxxxxxxx-xxxx-4xxx-Nxxx-xxxxxxxxxxxx" in lower case; N is 8, 9, a or b.
    static std::string V4();
    // Whether `text` has that form.
    static bool IsV4(const std::string& text);
};

}  // namespace platform
