// png_check FILE WIDTH HEIGHT: fails unless the PNG has that size, at least 500 distinct
// colours and no single colour on more than 60 % of its pixels (a blank or one-colour
// frame fails).
// png_check --differ A B: fails unless the two PNGs have the same size and at least 10 %
// of their pixels differ clearly (two screenshots of different parks, not the same
// picture twice).
// png_check --alert FILE: fails unless a light box covers most of the middle of a plain,
// darker window (the alert shown when the game cannot start), whatever its text.
// png_check --dim-outside FILE X,Y,W,H: fails unless the picture outside the rectangle is
// clearly darker than inside it (a dimming overlay with a clear cut-out there).
// png_check --same-in A B X,Y,W,H: fails unless the rectangle looks the same in both
// pictures while the rest of them differs (an opaque panel over a park that moved on).
// png_check --differ-in A B X,Y,W,H: fails unless at least 1 % of the rectangle's pixels
// differ clearly between the pictures, and more of it than of the rest (one thing changed
// its look there, in a picture that otherwise stood still).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include <stb_image.h>

namespace {

int Differ(const char* a, const char* b) {
    int wa = 0, ha = 0, wb = 0, hb = 0, channels = 0;
    unsigned char* pa = stbi_load(a, &wa, &ha, &channels, 3);
    unsigned char* pb = stbi_load(b, &wb, &hb, &channels, 3);
    if (!pa || !pb) {
        std::fprintf(stderr, "%s: cannot read the PNG: %s\n", pa ? b : a, stbi_failure_reason());
        stbi_image_free(pa);
        stbi_image_free(pb);
        return 1;
    }
    int code = 0;
    if (wa != wb || ha != hb) {
        std::fprintf(stderr, "%s is %dx%d, %s is %dx%d\n", a, wa, ha, b, wb, hb);
        code = 1;
    } else {
        long total = static_cast<long>(wa) * ha, differing = 0;
        for (long i = 0; i < total; ++i) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(static_cast<int>(pa[i * 3 + c]) - pb[i * 3 + c]);
            if (d > 48) ++differing;
        }
        double share = total > 0 ? static_cast<double>(differing) / static_cast<double>(total) : 0.0;
        std::printf("%s and %s: %.1f %% of the pixels differ\n", a, b, share * 100.0);
        if (share < 0.1) {
            std::fprintf(stderr, "%s and %s: nearly the same picture\n", a, b);
            code = 1;
        }
    }
    stbi_image_free(pa);
    stbi_image_free(pb);
    return code;
}

// The native alert over an empty window: a light box in the middle of a plain, darker
// background (a window left blank or showing something else fails).
int Alert(const char* file) {
    int w = 0, h = 0, channels = 0;
    unsigned char* p = stbi_load(file, &w, &h, &channels, 3);
    if (!p) {
        std::fprintf(stderr, "%s: cannot read the PNG: %s\n", file, stbi_failure_reason());
        return 1;
    }
    auto at = [&](int x, int y) { return p + (static_cast<long>(y) * w + x) * 3; };
    auto light = [](const unsigned char* c) { return c[0] >= 200 && c[1] >= 200 && c[2] >= 200; };
    const unsigned char* corners[] = {at(0, 0), at(w - 1, 0), at(0, h - 1), at(w - 1, h - 1)};
    bool plain = true;
    for (const unsigned char* c : corners) plain = plain && std::memcmp(c, corners[0], 3) == 0 && !light(c);
    // The middle box (a fifth of the width and of the height) mostly light: the alert's dark
    // text, wherever a longer message moves its lines, covers only a part of it.
    long lightPixels = 0, pixels = 0;
    for (int y = 2 * h / 5; y < 3 * h / 5; ++y) {
        for (int x = 2 * w / 5; x < 3 * w / 5; ++x) {
            ++pixels;
            lightPixels += light(at(x, y)) ? 1 : 0;
        }
    }
    const double share = pixels > 0 ? static_cast<double>(lightPixels) / static_cast<double>(pixels) : 0.0;
    const bool box = share >= 0.5;
    stbi_image_free(p);
    if (!plain || !box) {
        if (!box) {
            std::fprintf(stderr, "%s: only %.0f %% of the middle is light\n", file, share * 100.0);
        } else {
            std::fprintf(stderr, "%s: the background is not plain\n", file);
        }
        return 1;
    }
    return 0;
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

bool ParseRect(const char* text, Rect& r) {
    return std::sscanf(text, "%d,%d,%d,%d", &r.x, &r.y, &r.w, &r.h) == 4 && r.w > 0 && r.h > 0;
}

int DimOutside(const char* file, const Rect& r) {
    int w = 0, h = 0, channels = 0;
    unsigned char* p = stbi_load(file, &w, &h, &channels, 3);
    if (!p) {
        std::fprintf(stderr, "%s: cannot read the PNG: %s\n", file, stbi_failure_reason());
        return 1;
    }
    double in = 0, out = 0;
    long nIn = 0, nOut = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* c = p + (static_cast<long>(y) * w + x) * 3;
            double luma = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
            if (r.Contains(x, y)) {
                in += luma;
                ++nIn;
            } else {
                out += luma;
                ++nOut;
            }
        }
    }
    stbi_image_free(p);
    if (nIn == 0 || nOut == 0) {
        std::fprintf(stderr, "%s: the rectangle does not lie in the picture\n", file);
        return 1;
    }
    in /= static_cast<double>(nIn);
    out /= static_cast<double>(nOut);
    std::printf("%s: mean brightness %.1f inside, %.1f outside\n", file, in, out);
    if (out > 0.65 * in) {
        std::fprintf(stderr, "%s: the outside is not dimmed\n", file);
        return 1;
    }
    return 0;
}

// The shares of pixels that differ between two pictures of one size, inside the rectangle and
// outside it; a pixel differs when its summed channel change passes the threshold of its side.
// Prints them; false (and a message) when the pictures cannot be compared.
bool DifferingShares(const char* a, const char* b, const Rect& r, int insideThreshold, double emptyInside,
                     long& in, double& inShare, double& outShare) {
    int wa = 0, ha = 0, wb = 0, hb = 0, channels = 0;
    unsigned char* pa = stbi_load(a, &wa, &ha, &channels, 3);
    unsigned char* pb = stbi_load(b, &wb, &hb, &channels, 3);
    const bool comparable = pa && pb && wa == wb && ha == hb;
    if (!comparable) {
        std::fprintf(stderr, "%s, %s: cannot compare them\n", a, b);
    } else {
        long inDiffer = 0, out = 0, outDiffer = 0;
        in = 0;
        for (int y = 0; y < ha; ++y) {
            for (int x = 0; x < wa; ++x) {
                long i = (static_cast<long>(y) * wa + x) * 3;
                int d = 0;
                for (int c = 0; c < 3; ++c) d += std::abs(static_cast<int>(pa[i + c]) - pb[i + c]);
                bool inside = r.Contains(x, y);
                (inside ? in : out) += 1;
                if (d > (inside ? insideThreshold : 48)) (inside ? inDiffer : outDiffer) += 1;
            }
        }
        inShare = in ? static_cast<double>(inDiffer) / static_cast<double>(in) : emptyInside;
        outShare = out ? static_cast<double>(outDiffer) / static_cast<double>(out) : 0.0;
        std::printf("%s and %s: %.2f %% differ inside the rectangle, %.2f %% outside\n", a, b, inShare * 100,
                    outShare * 100);
    }
    stbi_image_free(pa);
    stbi_image_free(pb);
    return comparable;
}

int SameIn(const char* a, const char* b, const Rect& r) {
    long in = 0;
    double inShare = 0, outShare = 0;
    // Inside, the faintest change counts: a panel that lets 3 % through still shows a ride
    // turning under it.
    if (!DifferingShares(a, b, r, 3, 1.0, in, inShare, outShare)) return 1;
    if (outShare < 0.005) {
        std::fprintf(stderr, "nothing moved outside the rectangle: the check proves nothing\n");
        return 1;
    }
    if (inShare > 0.0001) {
        std::fprintf(stderr, "what moved under the rectangle shows through it\n");
        return 1;
    }
    return 0;
}

int DifferIn(const char* a, const char* b, const Rect& r) {
    long in = 0;
    double inShare = 0, outShare = 0;
    if (!DifferingShares(a, b, r, 48, 0.0, in, inShare, outShare)) return 1;
    if (in == 0 || inShare < 0.01) {
        std::fprintf(stderr, "the rectangle looks the same in both pictures\n");
        return 1;
    }
    if (outShare >= inShare) {
        std::fprintf(stderr, "the whole picture changed, not the rectangle\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--differ") == 0) return Differ(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "--alert") == 0) return Alert(argv[2]);
    Rect rect;
    if (argc == 4 && std::strcmp(argv[1], "--dim-outside") == 0 && ParseRect(argv[3], rect))
        return DimOutside(argv[2], rect);
    if (argc == 5 && std::strcmp(argv[1], "--same-in") == 0 && ParseRect(argv[4], rect))
        return SameIn(argv[2], argv[3], rect);
    if (argc == 5 && std::strcmp(argv[1], "--differ-in") == 0 && ParseRect(argv[4], rect))
        return DifferIn(argv[2], argv[3], rect);
    if (argc != 4) {
        std::fprintf(
            stderr,
            "usage: png_check FILE WIDTH HEIGHT | png_check --differ A B | png_check --alert FILE |\n"
            "       png_check --dim-outside FILE X,Y,W,H | png_check --same-in A B X,Y,W,H |\n"
            "       png_check --differ-in A B X,Y,W,H\n");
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
