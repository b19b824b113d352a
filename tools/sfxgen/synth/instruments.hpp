#pragma once

#include <cstdint>

#include "synth/audio.hpp"

namespace flipline::sfx {

// What a voice is asked to play. Voices return the whole note including its release tail.
struct NoteSpec {
    double hz = 440.0;
    double seconds = 0.25;  // how long the key is held
    float velocity = 1.0f;
    std::uint64_t seed = 1;  // for anything noisy, so each hit differs but every build matches
};

// Tonal voices.
Signal electricPiano(const NoteSpec& note);
Signal fmBell(const NoteSpec& note);
Signal glassChime(const NoteSpec& note);
Signal softSquareLead(const NoteSpec& note);
Signal sawLead(const NoteSpec& note);
Signal brass(const NoteSpec& note);
Signal roundBass(const NoteSpec& note);
Signal drivingBass(const NoteSpec& note);
Signal warmPad(const NoteSpec& note);
Signal crunchGuitar(const NoteSpec& note);
Signal pluckedString(const NoteSpec& note);

// Drum voices; the pitch is ignored unless noted.
Signal kickDrum(const NoteSpec& note);
Signal snareDrum(const NoteSpec& note);
Signal handClap(const NoteSpec& note);
Signal rimClick(const NoteSpec& note);
Signal closedHat(const NoteSpec& note);
Signal openHat(const NoteSpec& note);
Signal crashCymbal(const NoteSpec& note);
Signal shaker(const NoteSpec& note);

}  // namespace flipline::sfx
