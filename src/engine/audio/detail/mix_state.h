#pragma once
// What the main thread hands the mixer: decoded clip data and every voice that should sound.
// A voice is one playback of one clip (a source's clip, or one of its one-shots).
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::audio_detail {

// The mixer's rate; every clip is converted to it when decoded.
inline constexpr int kMixRate = 44100;
// Volume changes, starts mid-clip and stops glide over this many frames (about 5 ms).
inline constexpr int kRampFrames = 220;

// Decoded samples at the mixer's rate, interleaved, one or two channels. Sound files are kept
// as 16-bit (what they hold, half the memory of floats), clips made by code as floats: one of
// the two is filled. Immutable once made, so the audio thread can read it without a lock.
struct ClipData {
    std::vector<int16_t> pcm;    // full scale 32768
    std::vector<float> samples;  // when pcm is empty
    int channels = 1;
    int frames = 0;
};

inline constexpr float kSampleScale = 1.0f / 32768.0f;
inline float SampleValue(float v) {
    return v;
}
inline float SampleValue(int16_t v) {
    return float(v) * kSampleScale;
}

struct VoiceState {
    // A new id means a new playback (Play or a seek): the mixer fades the old one out.
    uint64_t id = 0;
    std::shared_ptr<const ClipData> clip;
    double position = 0.0;  // clip frames
    float step = 1.0f;      // clip frames per output frame: the pitch
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
    bool loop = false;
};

struct MixState {
    std::vector<VoiceState> voices;
};

}  // namespace engine::audio_detail
