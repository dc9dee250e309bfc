/*
 * Draws 16 random bytes, stamps the version and variant bits over them and prints them as 36
 * characters of hex and hyphens. The checker accepts that same shape and nothing looser, so
 * upper-case digits are refused.
 */
#include "platform/Uuid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>

namespace platform {
namespace {

void Fill(uint8_t* bytes, size_t size) {
    size_t got = 0;
    while (got < size) {
        // A call may deliver fewer bytes than asked, so each round continues at `got`. An
        // interrupted call is retried; another error leaves the remaining bytes to random_device.
        ssize_t n = getrandom(bytes + got, size - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        got += static_cast<size_t>(n);
    }
    if (got == size) return;
    // getrandom is there on every kernel we run on; random_device reads the same pool.
    std::random_device device;
    for (size_t i = got; i < size; ++i) bytes[i] = static_cast<uint8_t>(device());
}

}  // namespace

std::string Uuid::V4() {
    uint8_t b[16];
    Fill(b, sizeof b);
    // Only the high digit is fixed: 0xab becomes 0x4b here, and 0xff becomes 0xbf in byte 8.
    b[6] = static_cast<uint8_t>((b[6] & 0x0f) | 0x40);  // version 4
    b[8] = static_cast<uint8_t>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    // 32 digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

bool Uuid::IsV4(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    // Positions 14 and 19 hold the high digits of bytes 6 and 8, the two that V4 stamps.
    return text[14] == '4' && (text[19] == '8' || text[19] == '9' || text[19] == 'a' || text[19] == 'b');
}

}  // namespace platform
