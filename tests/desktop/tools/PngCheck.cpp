// png_check FILE WIDTH HEIGHT: fails unless the PNG has that size, at least 500 distinct
// colours and no single colour on more than 60 % of its pixels (a blank or one-colour
// frame fails).
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include <stb_image.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT\n");
        return 2;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 4);
    if (!pixels) {
        std::fprintf(stderr, "%s: cannot read the PNG: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    int wantW = std::atoi(argv[2]), wantH = std::atoi(argv[3]);
    std::unordered_map<unsigned, long> counts;
    long total = static_cast<long>(w) * h;
    for (long i = 0; i < total; ++i) {
        const unsigned char* p = pixels + i * 4;
        ++counts[(static_cast<unsigned>(p[0]) << 16) | (static_cast<unsigned>(p[1]) << 8) | p[2]];
    }
    stbi_image_free(pixels);
    long most = 0;
    for (auto& [colour, n] : counts) most = n > most ? n : most;
    double share = total > 0 ? static_cast<double>(most) / static_cast<double>(total) : 1.0;
    std::printf("%s: %dx%d, %zu colours, the commonest on %.1f %% of the pixels\n", argv[1], w, h,
                counts.size(), share * 100.0);
    if (w != wantW || h != wantH) {
        std::fprintf(stderr, "%s: expected %dx%d\n", argv[1], wantW, wantH);
        return 1;
    }
    if (counts.size() < 500 || share > 0.6) {
        std::fprintf(stderr, "%s: looks blank\n", argv[1]);
        return 1;
    }
    return 0;
}
