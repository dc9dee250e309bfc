#pragma once
// Writes what the window shows (the current back buffer) to a PNG file.

#include <string>

namespace desktop {

class Screenshot {
public:
    // False with a message naming the file when it cannot be written.
    static bool Capture(int width, int height, const std::string& file, std::string* error);
    // Writes RGBA pixels (rows top to bottom) as a PNG.
    static bool WritePng(const std::string& file, int width, int height, const unsigned char* rgba,
                         std::string* error);
};

}  // namespace desktop
