// The two music loops. Each is written as tracks on a beat grid and rendered by the sequencer as
// an exact loop: notes and echoes ringing past the end come back in at the start.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "clips/clips.hpp"
#include "synth/effects.hpp"
#include "synth/filters.hpp"
#include "synth/instruments.hpp"
#include "synth/mix.hpp"
#include "synth/sequencer.hpp"

namespace flipline::sfx {
namespace {

constexpr double kBeatsPerBar = 4.0;

struct Chord {
    std::vector<double> notes;  // MIDI numbers of the voicing
    double root;                // for the bass
};

Chord chordFrom(const std::string& voicing, const char* bassRoot) {
    Chord chord{{}, noteNumber(bassRoot)};
    for (const NoteEvent& note : phrase(voicing))
        chord.notes.push_back(note.midi);
    return chord;
}

void addChord(std::vector<NoteEvent>& to, const Chord& chord, double beat, double beats,
              float velocity) {
    for (double midi : chord.notes)
        to.push_back({beat, beats, midi, velocity});
}

// Same drum bar over and over, for `bars` bars from `firstBar`.
std::vector<NoteEvent> drumBars(const char* pattern, int firstBar, int bars) {
    return repeated(steps(pattern, 0.25, firstBar * kBeatsPerBar), bars, kBeatsPerBar);
}

StereoSignal mastered(StereoSignal mix) {
    // A touch of tape-like saturation glues the tracks together and tames drum peaks.
    normalizePeak(mix, 1.0f);
    for (Signal* side : {&mix.left, &mix.right}) {
        for (float& s : *side)
            s = softClip(s, 1.3f);
        // Run round the loop so the DC filter's state joins up at the seam.
        OnePoleHighpass dcBlock(20.0);
        *side = processLooped(*side, [&](float x) { return dcBlock.process(x); });
    }
    normalizePeak(mix, decibelsToGain(-1.0));
    return mix;
}

// --- Garage: 96 bpm, eight bars of a lazy I-vi-ii-V in C with electric piano and a hummable
// square-wave tune. ---

std::vector<Chord> garageChords() {
    return {chordFrom("C4+E4+G4+B4", "C2"), chordFrom("C4+E4+G4+A4", "A1"),
            chordFrom("C4+D4+F4+A4", "D2"), chordFrom("B3+D4+F4+G4", "G1"),
            chordFrom("C4+E4+G4+B4", "C2"), chordFrom("C4+E4+G4+A4", "A1"),
            chordFrom("C4+E4+F4+A4", "F1"), chordFrom("B3+D4+F4+G4", "G1")};
}

Track garageKeys(const std::vector<Chord>& chords) {
    std::vector<NoteEvent> notes;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double start = bar * kBeatsPerBar;
        // On the one, a nudge on the "and" of two, and a push on the "and" of three.
        addChord(notes, chords[bar], start, 1.4, 0.8f);
        addChord(notes, chords[bar], start + 1.5, 0.4, 0.45f);
        addChord(notes, chords[bar], start + 2.5, 1.3, 0.65f);
    }
    return Track(electricPiano, notes, 0.16f, -0.25f, 0.3f);
}

Track garageBass(const std::vector<Chord>& chords) {
    std::vector<NoteEvent> notes;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double start = bar * kBeatsPerBar;
        const double root = chords[bar].root;
        const double next = chords[(bar + 1) % chords.size()].root;
        notes.push_back({start, 1.4, root, 1.0f});
        notes.push_back({start + 1.5, 0.4, root, 0.6f});
        notes.push_back({start + 2.0, 0.9, root + 7.0, 0.8f});
        notes.push_back({start + 3.0, 0.45, root + 12.0, 0.7f});
        notes.push_back({start + 3.5, 0.45, next - 1.0, 0.65f});  // walk up into the next bar
    }
    return Track(roundBass, notes, 0.44f);
}

std::vector<Track> garageDrums() {
    std::vector<Track> drums;
    drums.emplace_back(kickDrum, drumBars("X.......X.x.....", 0, 8), 0.48f);
    drums.emplace_back(rimClick, drumBars("....x.......x...", 0, 8), 2.0f, 0.1f, 0.15f);
    drums.emplace_back(handClap, drumBars("....o.......x...", 0, 8), 0.9f, 0.0f, 0.3f);
    auto hats = drumBars("x.o.x.o.x.o.x.oo", 0, 8);
    swing(hats, 0.06);
    drums.emplace_back(closedHat, hats, 0.7f, 0.35f);
    auto shakes = drumBars(".o.o.o.o.o.o.o.o", 0, 8);
    drums.emplace_back(shaker, shakes, 0.48f, -0.4f);
    std::vector<NoteEvent> openHats;
    append(openHats, steps("..............x.", 0.25, 3 * kBeatsPerBar), 0.0);
    append(openHats, steps("..............x.", 0.25, 7 * kBeatsPerBar), 0.0);
    drums.emplace_back(openHat, openHats, 0.7f, 0.35f, 0.2f);
    return drums;
}

Track garageTune() {
    const std::string tune =
        "r:0.5 E5:0.5 G5:0.5 A5:0.5 G5:1 E5:1 "           // Cmaj7
        "r:0.5 C5:0.5 D5:0.5 E5:0.5 D5:1.5 r:0.5 "        // Am7
        "r:0.5 F5:0.5 A5:0.5 C6:0.5 B5:0.5 A5:0.5 G5:1 "  // Dm7
        "G5:1.5 F5:0.5 D5:2 "                             // G7
        "r:0.5 E5:0.5 G5:0.5 A5:0.5 G5:1 E5:0.5 G5:0.5 "  // Cmaj7
        "C6:1.5 B5:0.5 A5:1 G5:1 "                        // Am7
        "A5:1 G5:0.5 F5:0.5 E5:1 C5:1 "                   // Fmaj7
        "D5:1.5 E5:0.5 D5:1 r:1";                         // G7
    return Track(softSquareLead, phrase(tune), 0.3f, 0.15f, 0.3f, 0.35f);
}

// Second half only: a plucked arpeggio lifts the repeat of the progression.
Track garageArpeggio(const std::vector<Chord>& chords) {
    std::vector<NoteEvent> notes;
    const std::array<std::size_t, 8> order = {0, 1, 2, 3, 2, 1, 2, 3};
    for (std::size_t bar = 4; bar < chords.size(); ++bar) {
        const auto& tones = chords[bar].notes;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const double beat = bar * kBeatsPerBar + 0.5 * i;
            notes.push_back(
                {beat, 0.4, tones[order[i] % tones.size()] + 12.0, i == 0 ? 0.9f : 0.6f});
        }
    }
    return Track(pluckedString, notes, 0.85f, 0.5f, 0.3f, 0.2f);
}

Track garagePad(const std::vector<Chord>& chords) {
    std::vector<NoteEvent> notes;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        addChord(notes, chords[bar], bar * kBeatsPerBar, kBeatsPerBar - 0.3, 0.6f);
    }
    return Track(warmPad, notes, 0.07f, -0.5f, 0.5f);
}

// --- Race: 150 bpm, sixteen bars in A minor. Pumping eighth bass, chugging power chords and
// a saw lead; the second half climbs higher and ends on E to pull back into the top. ---

struct RaceBar {
    const char* root;  // bass root
    bool minor;
};

constexpr std::array<RaceBar, 16> kRaceBars = {{{"A1", true},
                                                {"F1", false},
                                                {"C2", false},
                                                {"G1", false},
                                                {"A1", true},
                                                {"F1", false},
                                                {"C2", false},
                                                {"G1", false},
                                                {"F1", false},
                                                {"G1", false},
                                                {"A1", true},
                                                {"A1", true},
                                                {"F1", false},
                                                {"G1", false},
                                                {"E1", false},
                                                {"E1", false}}};

Track raceBass() {
    std::vector<NoteEvent> notes;
    const std::array<double, 8> shape = {0.0, 0.0, 12.0, 0.0, 0.0, 12.0, 0.0, 7.0};
    for (std::size_t bar = 0; bar < kRaceBars.size(); ++bar) {
        const double root = noteNumber(kRaceBars[bar].root);
        for (std::size_t i = 0; i < shape.size(); ++i) {
            notes.push_back(
                {bar * kBeatsPerBar + 0.5 * i, 0.42, root + shape[i], i % 2 == 0 ? 1.0f : 0.8f});
        }
    }
    return Track(drivingBass, notes, 0.45f);
}

Track raceGuitar() {
    std::vector<NoteEvent> notes;
    const auto chug = steps("X.x.x.X.x.x.X.x.", 0.25);
    for (std::size_t bar = 0; bar < kRaceBars.size(); ++bar) {
        const double root = noteNumber(kRaceBars[bar].root) + 12.0;
        for (const NoteEvent& hit : chug) {
            for (double interval : {0.0, 7.0, 12.0}) {  // power chord: root, fifth, octave
                notes.push_back(
                    {bar * kBeatsPerBar + hit.beat, 0.4, root + interval, hit.velocity});
            }
        }
    }
    return Track(crunchGuitar, notes, 0.21f, -0.35f, 0.1f);
}

std::vector<Track> raceDrums() {
    std::vector<Track> drums;
    std::vector<NoteEvent> kicks = drumBars("X...X...X...X...", 0, 8);
    append(kicks, drumBars("X...X...X...X.x.", 8, 8), 0.0);
    drums.emplace_back(kickDrum, kicks, 0.53f);

    std::vector<NoteEvent> snares = drumBars("....X.......X...", 0, 7);
    append(snares, steps("....X.......XxXx", 0.25, 7 * kBeatsPerBar), 0.0);  // fill into B
    append(snares, drumBars("....X..o....X..o", 8, 7), 0.0);
    append(snares, steps("....X...xxXxXXXX", 0.25, 15 * kBeatsPerBar), 0.0);  // fill into the top
    drums.emplace_back(snareDrum, snares, 1.0f, 0.05f, 0.2f);

    std::vector<NoteEvent> hats = drumBars("xoxoxoxoxoxoxoxo", 0, 8);
    append(hats, drumBars("x...x...x...x...", 8, 8), 0.0);
    drums.emplace_back(closedHat, hats, 0.7f, 0.4f);
    drums.emplace_back(openHat, drumBars("..x...x...x...x.", 8, 8), 0.4f, 0.4f, 0.15f);
    drums.emplace_back(crashCymbal, phrase("C4:1 r:31 C4:1@0.8"), 0.47f, -0.3f, 0.3f);
    return drums;
}

Track raceLead() {
    const std::string tune =
        "A4:0.5 C5:0.5 E5:0.5 A5:1 G5:0.5 E5:1 "           // Am
        "F5:0.5 E5:0.5 C5:0.5 A4:1.5 r:1 "                 // F
        "E5:0.5 G5:0.5 C6:0.5 B5:0.5 C6:0.5 D6:0.5 E6:1 "  // C
        "D6:1.5 B5:0.5 G5:1 r:1 "                          // G
        "A5:0.5 G5:0.5 E5:0.5 A5:1 B5:0.5 C6:1 "           // Am
        "C6:0.5 B5:0.5 A5:0.5 F5:1.5 r:1 "                 // F
        "G5:0.5 E5:0.5 G5:0.5 C6:1 D6:0.5 E6:1 "           // C
        "D6:1 B5:1 G5:1 r:1 "                              // G
        "C6:1.5 A5:0.5 C6:1 F6:1 "                         // F
        "E6:1.5 D6:0.5 B5:1 G5:1 "                         // G
        "C6:1.5 B5:0.5 A5:2 "                              // Am
        "r:1 E5:0.5 A5:0.5 C6:0.5 E6:0.5 D6:0.5 C6:0.5 "   // Am
        "A5:1.5 C6:0.5 F6:2 "                              // F
        "G6:1.5 F6:0.5 D6:1 B5:1 "                         // G
        "G#5:1 B5:1 E6:1 D6:1 "                            // E
        "E6:2 D6:0.5 C6:0.5 B5:0.5 G#5:0.5";               // E
    return Track(sawLead, phrase(tune), 0.48f, 0.1f, 0.25f, 0.3f);
}

// Second half only: a bright sixteenth arpeggio over the chords.
Track raceArpeggio() {
    std::vector<NoteEvent> notes;
    for (std::size_t bar = 8; bar < kRaceBars.size(); ++bar) {
        const double root = noteNumber(kRaceBars[bar].root) + 36.0;
        const double third = kRaceBars[bar].minor ? 3.0 : 4.0;
        const std::array<double, 4> tones = {0.0, third, 7.0, 12.0};
        for (int i = 0; i < 16; ++i) {
            notes.push_back({bar * kBeatsPerBar + 0.25 * i, 0.2,
                             root + tones[static_cast<std::size_t>(i % 4)],
                             i % 4 == 0 ? 0.8f : 0.55f});
        }
    }
    return Track(pluckedString, notes, 0.8f, 0.55f, 0.2f, 0.2f);
}

}  // namespace

Audio garageMusicClip() {
    Arrangement a;
    a.bpm = 96.0;
    a.lengthBeats = 8 * kBeatsPerBar;  // exactly 20 s
    a.reverb = ReverbSettings{0.84, 0.35, 1.0};
    a.reverbReturn = 0.7f;
    a.echoBeats = 0.75;
    a.echoFeedback = 0.35;
    a.echoReturn = 0.5f;
    const std::vector<Chord> chords = garageChords();
    a.tracks.push_back(garageKeys(chords));
    a.tracks.push_back(garageBass(chords));
    for (Track& drum : garageDrums())
        a.tracks.push_back(std::move(drum));
    a.tracks.push_back(garageTune());
    a.tracks.push_back(garageArpeggio(chords));
    a.tracks.push_back(garagePad(chords));
    return stereoAudio(mastered(renderLoop(a)));
}

Audio raceMusicClip() {
    Arrangement a;
    a.bpm = 150.0;
    a.lengthBeats = 16 * kBeatsPerBar;  // 25.6 s
    a.reverb = ReverbSettings{0.8, 0.4, 1.0};
    a.reverbReturn = 0.6f;
    a.echoBeats = 0.75;
    a.echoFeedback = 0.3;
    a.echoReturn = 0.45f;
    a.tracks.push_back(raceBass());
    a.tracks.push_back(raceGuitar());
    for (Track& drum : raceDrums())
        a.tracks.push_back(std::move(drum));
    a.tracks.push_back(raceLead());
    a.tracks.push_back(raceArpeggio());
    return stereoAudio(mastered(renderLoop(a)));
}

}  // namespace flipline::sfx
