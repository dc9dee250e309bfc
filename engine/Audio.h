#pragma once
// The process's audio output. Until a program sets one, sounds go to a silent output.

namespace engine {

class AudioOutput;

class Audio {
public:
    // `output` stays owned by the caller; nullptr puts the silent output back.
    static void SetOutput(AudioOutput* output);
    static AudioOutput& Output();
    static int NewVoice();  // a voice id no other source has
};

}  // namespace engine
