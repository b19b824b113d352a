#pragma once

#include <cstdint>

#include "synth/audio.hpp"

namespace flipline::sfx {

// What a voice is asked to play. Voices return the whole note including its release tail.
struct NoteToPlay {
    double hz = 440.0;
    double seconds = 0.25;  // how long the key is held
    float velocity = 1.0f;
    std::uint64_t seed = 1;  // for anything noisy, so each hit differs but every build matches
};

// Tonal voices.
Signal electricPiano(const NoteToPlay& note);
Signal fmBell(const NoteToPlay& note);
Signal glassChime(const NoteToPlay& note);
Signal softSquareLead(const NoteToPlay& note);
Signal sawLead(const NoteToPlay& note);
Signal brass(const NoteToPlay& note);
Signal roundBass(const NoteToPlay& note);
Signal drivingBass(const NoteToPlay& note);
Signal warmPad(const NoteToPlay& note);
Signal crunchGuitar(const NoteToPlay& note);
Signal pluckedString(const NoteToPlay& note);

// Drum voices; the pitch is ignored unless noted.
Signal kickDrum(const NoteToPlay& note);
Signal snareDrum(const NoteToPlay& note);
Signal handClap(const NoteToPlay& note);
Signal rimClick(const NoteToPlay& note);
Signal closedHat(const NoteToPlay& note);
Signal openHat(const NoteToPlay& note);
Signal crashCymbal(const NoteToPlay& note);
Signal shaker(const NoteToPlay& note);

}  // namespace flipline::sfx
