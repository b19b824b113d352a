#pragma once
// Renders the wanted voices into interleaved stereo floats: linear-interpolation resampling for
// pitch, gain ramps against clicks and a soft clipper. It keeps its own play cursors so output
// stays continuous between state updates, and only jumps to the main thread's position when it
// drifts far off (a seek, a hitch, or a test clock running faster than real time).
// Not thread-safe: one thread renders, the owner hands states over.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/detail/mix_state.h"

namespace engine::audio_detail {

// A gain that moves linearly to its target over a fixed number of frames.
struct GainRamp {
    float value = 0.0f;
    float target = 0.0f;
    float delta = 0.0f;
    int remaining = 0;

    void Set(float goal, int frames);
    void Jump(float goal) { value = target = goal, delta = 0.0f, remaining = 0; }
    float Next() {
        if (remaining > 0) {
            value = --remaining == 0 ? target : value + delta;
        }
        return value;
    }
    bool silent() const { return remaining == 0 && value == 0.0f; }
};

// Linear below the knee, then bends smoothly towards full scale without ever reaching it.
float SoftClip(float x);

class Mixer {
  public:
    Mixer();

    // Takes the newest wanted state. Voices missing from it fade out; new ones start.
    void Apply(const MixState& state);
    // Writes `frames` stereo frames (2 * frames floats) to `out`.
    void Render(float* out, int frames);

    int voiceCount() const { return static_cast<int>(voices_.size()); }
    // Clip references of voices that finished; the owner frees them off the audio thread.
    std::vector<std::shared_ptr<const ClipData>>& released() { return released_; }

  private:
    struct Voice {
        uint64_t id = 0;
        std::shared_ptr<const ClipData> clip;
        double cursor = 0.0;
        float step = 1.0f;
        bool loop = false;
        bool fading = false;  // no longer wanted: ramps to silence, then goes
        bool wanted = false;  // named by the state being applied
        GainRamp left, right;
    };

    Voice* FindLive(uint64_t id);
    void Start(const VoiceState& v);
    void Retarget(Voice& voice, const VoiceState& v);
    static void FadeOut(Voice& voice);
    // False when the voice is done (its clip ended or its fade finished).
    static bool RenderVoice(Voice& voice, float* out, int frames);
    template <typename Sample>
    static bool RenderSamples(Voice& voice, const Sample* data, float* out, int frames);
    bool Drifted(const Voice& voice, const VoiceState& v) const;
    // The main thread hears of a clip's end a little after the mixer gets there; until then
    // its state still names the voice, which must not start over.
    bool RecentlyEnded(uint64_t id) const;
    void RememberEnded(uint64_t id);

    std::vector<Voice> voices_;
    std::array<uint64_t, 64> ended_{};
    size_t nextEnded_ = 0;
    std::vector<std::shared_ptr<const ClipData>> released_;
};

}  // namespace engine::audio_detail
