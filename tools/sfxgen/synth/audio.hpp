#pragma once

#include <cstddef>
#include <vector>

namespace flipline::sfx {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// One channel of float samples, nominally in [-1, 1].
using Signal = std::vector<float>;

struct StereoSignal {
    Signal left;
    Signal right;
};

// What a clip finally is: interleaved frames ready for the WAV writer.
struct Audio {
    int channels = 1;
    std::vector<float> interleaved;

    std::size_t frames() const {
        return channels > 0 ? interleaved.size() / static_cast<std::size_t>(channels) : 0;
    }
};

inline std::size_t samplesFor(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

inline double secondsAt(std::size_t sample) {
    return static_cast<double>(sample) / kSampleRate;
}

// Equal-tempered pitch: MIDI note 69 is A4 = 440 Hz.
double midiToHz(double midiNote);

Audio monoAudio(const Signal& signal);
Audio stereoAudio(const StereoSignal& signal);

}  // namespace flipline::sfx
