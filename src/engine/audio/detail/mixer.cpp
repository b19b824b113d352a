/*
 * Mixes the wanted voices into one stereo buffer and keeps its voice list in step with the states
 * it is given. Apply matches each state entry to a live voice by id, then retargets it, restarts
 * it or starts a new one, and fades out voices the state no longer names. Render advances the
 * cursors, sums the voices, drops finished ones and clips the sum. Ids of clips that ran out go
 * into a small ring, which Apply checks so that a late state does not replay them.
 */
#include "engine/audio/detail/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio_detail {

namespace {

constexpr float kKnee = 0.75f;
// Beyond this the mixer's cursor is taken to be wrong and jumps to the main thread's position.
constexpr double kDriftSeconds = 0.2;

}  // namespace

void GainRamp::Set(float goal, int frames) {
    if (goal == target) return;  // an ongoing ramp to the same goal keeps its pace
    target = goal;
    if (frames <= 0) {
        Jump(goal);
        return;
    }
    remaining = frames;
    // The ramp leaves from the current value, so a new goal in mid-ramp causes no jump. Going from
    // 1 to 0 over 220 frames gives a delta of about -0.0045.
    delta = (goal - value) / float(frames);
}

float SoftClip(float x) {
    float a = std::fabs(x);
    if (a <= kKnee) return x;
    // The curve meets the straight part at the knee with the same slope. An input of 1.0 gives
    // 0.75 + 0.25 * tanh(1), about 0.94.
    float bent = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return std::copysign(bent, x);
}

Mixer::Mixer() {
    // Enough for every voice the game can have at once, so the audio thread does not allocate.
    voices_.reserve(128);
    released_.reserve(128);
}

// Fading voices are passed over because a restarted voice shares its id with the old one until
// that has faded.
Mixer::Voice* Mixer::FindLive(uint64_t id) {
    for (auto& v : voices_)
        if (v.id == id && !v.fading) return &v;
    return nullptr;
}

void Mixer::Apply(const MixState& state) {
    for (auto& v : voices_)
        v.wanted = false;
    for (const VoiceState& s : state.voices) {
        if (!s.clip || s.clip->frames <= 0) continue;
        Voice* live = FindLive(s.id);
        if (live && !Drifted(*live, s)) {
            live->wanted = true;
            Retarget(*live, s);
            continue;
        }
        // A drifted voice fades while its replacement starts at the state's position, so the two
        // overlap. The fade comes before Start, whose push_back may move the voices and leave
        // `live` dangling.
        if (live)
            FadeOut(*live);
        else if (RecentlyEnded(s.id))
            continue;
        Start(s);
    }
    // Voices already fading come through here again; their goal is still zero, so Set leaves the
    // ramp alone.
    for (auto& v : voices_)
        if (!v.wanted) FadeOut(v);
}

void Mixer::Start(const VoiceState& s) {
    double position = s.position;
    if (position >= s.clip->frames) {
        if (!s.loop) return;  // already over
        position = std::fmod(position, double(s.clip->frames));
    }
    Voice v;
    v.id = s.id;
    v.clip = s.clip;
    v.cursor = std::max(0.0, position);
    v.step = s.step;
    v.loop = s.loop;
    v.wanted = true;
    // A clip played from its first frame starts as recorded; joining mid-clip would click.
    if (v.cursor < 0.5) {
        v.left.Jump(s.gainLeft);
        v.right.Jump(s.gainRight);
    } else {
        // The ramps of a new voice begin at zero, so this fades it in.
        v.left.Set(s.gainLeft, kRampFrames);
        v.right.Set(s.gainRight, kRampFrames);
    }
    voices_.push_back(std::move(v));
}

void Mixer::Retarget(Voice& voice, const VoiceState& s) {
    voice.step = s.step;
    voice.loop = s.loop;
    voice.left.Set(s.gainLeft, kRampFrames);
    voice.right.Set(s.gainRight, kRampFrames);
}

void Mixer::FadeOut(Voice& voice) {
    voice.fading = true;
    voice.left.Set(0.0f, kRampFrames);
    voice.right.Set(0.0f, kRampFrames);
}

bool Mixer::Drifted(const Voice& voice, const VoiceState& s) const {
    double frames = voice.clip->frames;
    double diff = std::fabs(voice.cursor - s.position);
    // In a loop the distance is also measured across the seam. With 44100 frames, cursor 100 and
    // position 44000 differ by 43900 directly but by only 200 around the end.
    if (voice.loop) diff = std::min(diff, std::fabs(frames - diff));
    // At normal pitch or below this is 0.2 * 44100 = 8820 frames; a higher pitch widens it in
    // proportion.
    double tolerance = kDriftSeconds * kMixRate * std::max(1.0f, s.step);
    return diff > tolerance;
}

// The ring's slots start at 0, so an id of 0 counts as ended from the beginning.
bool Mixer::RecentlyEnded(uint64_t id) const {
    return std::find(ended_.begin(), ended_.end(), id) != ended_.end();
}

void Mixer::RememberEnded(uint64_t id) {
    ended_[nextEnded_] = id;
    nextEnded_ = (nextEnded_ + 1) % ended_.size();
}

template <typename Sample>
bool Mixer::RenderSamples(Voice& voice, const Sample* data, float* out, int frames) {
    const ClipData& clip = *voice.clip;
    const int length = clip.frames;
    const bool stereo = clip.channels == 2;
    for (int i = 0; i < frames; ++i) {
        if (voice.cursor >= length) {
            if (!voice.loop) return false;
            // fmod also handles a step that overshoots by more than one clip length.
            voice.cursor = std::fmod(voice.cursor, double(length));
        }
        // Blends the two frames around the cursor: at 2.25, samples of 0.4 and 0.8 give 0.4 + 0.4
        // * 0.25 = 0.5.
        const int i0 = static_cast<int>(voice.cursor);
        const float frac = static_cast<float>(voice.cursor - i0);
        // Past the last frame a looping clip continues at its start; a one-shot at silence.
        const int i1 = i0 + 1 < length ? i0 + 1 : (voice.loop ? 0 : -1);
        float l, r;
        if (stereo) {
            float la = SampleValue(data[2 * i0]), ra = SampleValue(data[2 * i0 + 1]);
            float lb = i1 >= 0 ? SampleValue(data[2 * i1]) : 0.0f;
            float rb = i1 >= 0 ? SampleValue(data[2 * i1 + 1]) : 0.0f;
            l = la + (lb - la) * frac;
            r = ra + (rb - ra) * frac;
        } else {
            float a = SampleValue(data[i0]), b = i1 >= 0 ? SampleValue(data[i1]) : 0.0f;
            l = r = a + (b - a) * frac;
        }
        out[2 * i] += l * voice.left.Next();
        out[2 * i + 1] += r * voice.right.Next();
        voice.cursor += voice.step;
        if (voice.fading && voice.left.silent() && voice.right.silent()) return false;
    }
    return true;
}

bool Mixer::RenderVoice(Voice& voice, float* out, int frames) {
    const ClipData& clip = *voice.clip;
    if (!clip.pcm.empty()) return RenderSamples(voice, clip.pcm.data(), out, frames);
    return RenderSamples(voice, clip.samples.data(), out, frames);
}

void Mixer::Render(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    size_t kept = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (RenderVoice(voices_[i], out, frames)) {
            if (kept != i) voices_[kept] = std::move(voices_[i]);
            ++kept;
        } else {
            // A faded voice is not remembered, since its id may belong to a restarted voice that
            // is still playing.
            if (!voices_[i].fading) RememberEnded(voices_[i].id);
            // The reference moves out before the slot is overwritten or cut off by resize, so the
            // clip's memory is not freed during rendering.
            released_.push_back(std::move(voices_[i].clip));
        }
    }
    voices_.resize(kept);
    // Clipping waits for the full sum, because it is the mix that has to stay within range, not
    // each voice.
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = SoftClip(out[i]);
}

}  // namespace engine::audio_detail
