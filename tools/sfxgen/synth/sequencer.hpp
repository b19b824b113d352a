#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "synth/audio.hpp"
#include "synth/effects.hpp"
#include "synth/instruments.hpp"

namespace flipline::sfx {

// One note of a track, placed in beats; pitch is a MIDI note number.
struct NoteEvent {
    double beat = 0.0;
    double beats = 1.0;
    double midi = 60.0;
    float velocity = 1.0f;
};

using Voice = std::function<Signal(const NoteToPlay&)>;

struct Track {
    Track(Voice playedBy, std::vector<NoteEvent> playing, float level = 1.0f, float position = 0.0f,
          float reverb = 0.0f, float echo = 0.0f)
        : voice(std::move(playedBy)),
          notes(std::move(playing)),
          gain(level),
          pan(position),
          reverbSend(reverb),
          echoSend(echo) {}

    Voice voice;
    std::vector<NoteEvent> notes;
    float gain = 1.0f;
    float pan = 0.0f;  // -1 left .. +1 right
    float reverbSend = 0.0f;
    float echoSend = 0.0f;
};

struct Arrangement {
    double bpm = 120.0;
    double lengthBeats = 16.0;
    std::vector<Track> tracks;
    ReverbSettings reverb;
    float reverbReturn = 1.0f;
    double echoBeats = 0.75;
    double echoFeedback = 0.35;
    float echoReturn = 0.5f;
};

// Exactly lengthBeats long. Tails of the last notes and of the effects come back in at the
// start, so the file loops without a seam.
StereoSignal renderLoop(const Arrangement& arrangement);

// Plays once and rings out for tailSeconds after the last beat.
StereoSignal renderOnce(const Arrangement& arrangement, double tailSeconds);

// MIDI number from a name like "C4", "F#3" or "Bb5" (C4 = 60).
double noteNumber(std::string_view name);

// A line of music as text: tokens "C5", "C5:0.5" (length in beats), "r:1" (rest),
// "C4+E4+G4:2" (chord) and "@0.6" after the length for velocity, e.g. "G5:0.5@0.7".
std::vector<NoteEvent> phrase(std::string_view text, double startBeat = 0.0);

// A step pattern for drums: 'X' accent, 'x' normal, 'o' ghost, '.' rest; '|' is ignored and
// only marks bars for whoever reads it.
std::vector<NoteEvent> steps(std::string_view pattern, double stepBeats = 0.25,
                             double startBeat = 0.0, double midi = 60.0);

void append(std::vector<NoteEvent>& to, const std::vector<NoteEvent>& from, double offsetBeats);
std::vector<NoteEvent> repeated(const std::vector<NoteEvent>& notes, int times, double periodBeats);
std::vector<NoteEvent> transposed(std::vector<NoteEvent> notes, double semitones);

// Pushes every off-beat eighth late by `amount` of a beat: the lazy shuffle of laid-back grooves.
void swing(std::vector<NoteEvent>& notes, double amount);

}  // namespace flipline::sfx
