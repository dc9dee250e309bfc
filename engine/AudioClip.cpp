/*
 * Reads a WAV file whole, walks its chunks to find the format and the sample data, then converts
 * the samples to mono floats. The format is judged only after the walk, so the two chunks may come
 * in either order.
 */
#include "engine/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Builds the value from the lowest byte up, so neither the machine's byte order nor the pointer's
// alignment matters.
uint32_t U32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path, std::string name,
                                                    std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<const AudioClip> {
        if (error) *error = path + ": " + why;
        return nullptr;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read");
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a WAV file");

    int channels = 0, rate = 0, bits = 0;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    // Each chunk starts with a 4-byte tag and a 4-byte size; a tail shorter than those 8 bytes is
    // ignored.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        const size_t size = U32(chunk + 4);
        // Checked before the body is used, so the format fields and the data pointer stay inside
        // the buffer.
        if (at + 8 + size > bytes.size()) return fail("a chunk runs past the end");
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (U16(chunk + 8) != 1) return fail("not PCM");
            channels = U16(chunk + 10);
            rate = static_cast<int>(U32(chunk + 12));
            bits = U16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = size;
        }
        // Chunk bodies are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    if (!data || channels < 1 || channels > 2 || bits != 16 || rate <= 0)
        return fail("not 16-bit mono or stereo PCM");

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->frequency = rate;
    // Rounds down, dropping an incomplete last frame: 10 bytes of stereo make 2 frames.
    const size_t frames = dataSize / (2u * static_cast<size_t>(channels));
    clip->samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            const unsigned char* s = data + (i * static_cast<size_t>(channels) + static_cast<size_t>(c)) * 2;
            // The divisor maps -32768 to exactly -1 and 16384 to 0.5.
            sum += static_cast<float>(static_cast<int16_t>(U16(s))) / 32768.0f;
        }
        // Averaging keeps stereo within [-1, 1]: 0.5 and -0.25 become 0.125.
        clip->samples[i] = sum / static_cast<float>(channels);
    }
    return clip;
}

}  // namespace engine
