#pragma once
// A sound in memory: mono samples in [-1, 1] at one sample rate. Clips are shared and never
// change once made, so the mixer may read them on the audio thread.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    std::string name;
    int frequency = 22050;
    std::vector<float> samples;

    float length() const {
        return frequency > 0 ? static_cast<float>(samples.size()) / static_cast<float>(frequency) : 0.0f;
    }

    // A 16-bit PCM WAV file (mono, or stereo folded to mono). Null with a message in `error`
    // when the file cannot be read or is of another kind.
    static std::shared_ptr<const AudioClip> LoadWav(const std::string& path, std::string name,
                                                    std::string* error);
};

}  // namespace engine
