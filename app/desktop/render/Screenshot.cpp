/*
 * Reads the back buffer into memory, turns it into top-down opaque rows and hands it to the PNG
 * encoder. Capture needs the GL context current and the frame not yet swapped, since a swap leaves
 * the back buffer undefined.
 */
#include "app/desktop/render/Screenshot.h"

#include <cstring>
#include <vector>

#include <stb_image_write.h>

#include "app/desktop/render/Gl.h"

namespace desktop {

bool Screenshot::Capture(int width, int height, const std::string& file, std::string* error) {
    // Also keeps a negative size from becoming a huge count in the casts below.
    if (width <= 0 || height <= 0) {
        if (error) *error = "screenshot " + file + ": the window has no pixels";
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run bottom to top; a PNG's top to bottom. Opaque, whatever the alpha channel says.
    std::vector<unsigned char> flipped(pixels.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // With height 3, row 0 is copied from row 2 and row 1 from itself.
    for (int y = 0; y < height; ++y) {
        std::memcpy(&flipped[static_cast<size_t>(y) * row],
                    &pixels[static_cast<size_t>(height - 1 - y) * row], row);
    }
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return WritePng(file, width, height, flipped.data(), error);
}

bool Screenshot::WritePng(const std::string& file, int width, int height, const unsigned char* rgba,
                          std::string* error) {
    // The last argument is the row stride in bytes, so rows must be packed without padding.
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba, width * 4)) {
        if (error) *error = "screenshot " + file + ": cannot write the file";
        return false;
    }
    return true;
}

}  // namespace desktop
