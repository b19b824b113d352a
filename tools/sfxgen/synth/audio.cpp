/*
 * Converts MIDI notes to Hz and packs separate channels into interleaved Audio.
 */
#include "synth/audio.hpp"

#include <algorithm>
#include <cmath>

namespace flipline::sfx {

double midiToHz(double midiNote) {
    // Twelve notes double the frequency: note 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

Audio monoAudio(const Signal& signal) {
    return Audio{1, signal};
}

Audio stereoAudio(const StereoSignal& signal) {
    // The longer side sets the length; the shorter one is padded with silence.
    const std::size_t frames = std::max(signal.left.size(), signal.right.size());
    Audio audio{2, std::vector<float>(frames * 2, 0.0f)};
    for (std::size_t i = 0; i < frames; ++i) {
        audio.interleaved[2 * i] = i < signal.left.size() ? signal.left[i] : 0.0f;
        audio.interleaved[2 * i + 1] = i < signal.right.size() ? signal.right[i] : 0.0f;
    }
    return audio;
}

}  // namespace flipline::sfx
