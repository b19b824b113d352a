/*
 * Renders arrangements of tracks to stereo and builds the note lists they play from compact text.
 * Each track is voiced into a mono bus, then panned into the dry mix and fed to shared reverb and
 * echo sends, whose returns are added at the end. A loop flag runs through these steps: it wraps
 * note tails round to the start, where a one-off render cuts them at the buffer's end. The text
 * helpers work purely in beats, which turn into samples only at render time.
 */
#include "synth/sequencer.hpp"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

#include "synth/mix.hpp"
#include "synth/noise.hpp"

namespace flipline::sfx {
namespace {

struct Buses {
    StereoSignal dry;
    Signal reverbSend;
    Signal echoSend;
};

double samplesPerBeat(const Arrangement& arrangement) {
    return kSampleRate * 60.0 / arrangement.bpm;
}

std::uint64_t noteSeed(std::size_t track, std::size_t note) {
    // The track index sits above the note index, so pairs differ while note indices fit in 32
    // bits. Seeds depend on position: inserting a note reseeds those after it in its track.
    Rng mixer((static_cast<std::uint64_t>(track) << 32) ^ static_cast<std::uint64_t>(note));
    return mixer.nextBits();
}

void place(Signal& bus, const Signal& note, std::size_t offset, bool wrap) {
    if (wrap) {
        mixWrapped(bus, note, offset);
        return;
    }
    for (std::size_t i = 0; i < note.size() && offset + i < bus.size(); ++i)
        bus[offset + i] += note[i];
}

Signal renderTrack(const Track& track, std::size_t trackIndex, double beatSamples,
                   std::size_t length, bool wrap) {
    Signal bus(length, 0.0f);
    for (std::size_t n = 0; n < track.notes.size(); ++n) {
        const NoteEvent& event = track.notes[n];
        // Voices take seconds, not beats: at 120 bpm an event of 0.5 beats is held for 0.25
        // seconds.
        const NoteToPlay request{midiToHz(event.midi), event.beats * beatSamples / kSampleRate,
                                 event.velocity, noteSeed(trackIndex, n)};
        // Rounding from the absolute beat keeps errors from adding up along the track.
        const auto offset = static_cast<std::size_t>(std::llround(event.beat * beatSamples));
        place(bus, track.voice(request), offset, wrap);
    }
    // Applied before the sends are taken, so turning a track down also lowers its reverb and echo.
    scale(bus, track.gain);
    return bus;
}

Buses renderBuses(const Arrangement& arrangement, std::size_t length, bool wrap) {
    Buses buses{
        {Signal(length, 0.0f), Signal(length, 0.0f)}, Signal(length, 0.0f), Signal(length, 0.0f)};
    const double beatSamples = samplesPerBeat(arrangement);
    for (std::size_t p = 0; p < arrangement.tracks.size(); ++p) {
        const Track& track = arrangement.tracks[p];
        const Signal mono = renderTrack(track, p, beatSamples, length, wrap);
        // Constant-power pan keeps a track equally loud wherever it sits.
        const double angle = (track.pan + 1.0) * kPi / 4.0;
        // The factor sqrt(2) gives a centred track gain 1 on both sides. Hard left gives 1.414 and
        // 0, so the squares sum to 2 in both cases.
        const auto left = static_cast<float>(std::cos(angle) * std::sqrt(2.0));
        const auto right = static_cast<float>(std::sin(angle) * std::sqrt(2.0));
        for (std::size_t i = 0; i < length; ++i) {
            buses.dry.left[i] += mono[i] * left;
            buses.dry.right[i] += mono[i] * right;
            // The sends tap the signal before panning, so a track's position does not change what
            // the effects receive.
            buses.reverbSend[i] += mono[i] * track.reverbSend;
            buses.echoSend[i] += mono[i] * track.echoSend;
        }
    }
    return buses;
}

// Stereo returns of the shared reverb and echo; a loop is run twice so its tail wraps round.
StereoSignal effectReturns(const Arrangement& arrangement, const Buses& buses, bool loop) {
    const std::size_t length = buses.reverbSend.size();
    StereoSignal out{Signal(length, 0.0f), Signal(length, 0.0f)};
    Reverb reverb(arrangement.reverb);
    const double echoSeconds = arrangement.echoBeats * 60.0 / arrangement.bpm;
    Echo echoLeft(echoSeconds, arrangement.echoFeedback, 4500.0);
    // The extra 11 ms makes the right echo trail the left: at 120 bpm and 0.75 beats, 0.386
    // against 0.375 seconds.
    Echo echoRight(echoSeconds + 0.011, arrangement.echoFeedback, 4000.0);
    // Lap 0 only fills the effects' internal state and its output is dropped; lap 1 then starts
    // with those tails still sounding. A one-off render begins at lap 1 with fresh effects. The
    // effects must be built outside this loop to carry their state over.
    for (int lap = loop ? 0 : 1; lap < 2; ++lap) {
        for (std::size_t i = 0; i < length; ++i) {
            const Reverb::Frame room = reverb.process(buses.reverbSend[i]);
            const float echoL = echoLeft.process(buses.echoSend[i]);
            const float echoR = echoRight.process(buses.echoSend[i]);
            if (lap == 0) continue;
            out.left[i] = room.left * arrangement.reverbReturn + echoL * arrangement.echoReturn;
            out.right[i] = room.right * arrangement.reverbReturn + echoR * arrangement.echoReturn;
        }
    }
    return out;
}

StereoSignal render(const Arrangement& arrangement, std::size_t length, bool loop) {
    const Buses buses = renderBuses(arrangement, length, loop);
    const StereoSignal returns = effectReturns(arrangement, buses, loop);
    StereoSignal out = buses.dry;
    for (std::size_t i = 0; i < length; ++i) {
        out.left[i] += returns.left[i];
        out.right[i] += returns.right[i];
    }
    return out;
}

int letterOffset(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            throw std::invalid_argument("not a note name: " + std::string(1, letter));
    }
}

// Empty pieces are dropped, so doubled or trailing separators add nothing. The views point into
// text, which must outlive them.
std::vector<std::string_view> splitOn(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > start) pieces.push_back(text.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return pieces;
}

double parseNumber(std::string_view text) {
    return std::stod(std::string(text));
}

}  // namespace

StereoSignal renderLoop(const Arrangement& arrangement) {
    const auto length = static_cast<std::size_t>(
        std::llround(arrangement.lengthBeats * samplesPerBeat(arrangement)));
    return render(arrangement, length, true);
}

StereoSignal renderOnce(const Arrangement& arrangement, double tailSeconds) {
    const auto length = static_cast<std::size_t>(
                            std::llround(arrangement.lengthBeats * samplesPerBeat(arrangement))) +
                        samplesFor(tailSeconds);
    return render(arrangement, length, false);
}

double noteNumber(std::string_view name) {
    if (name.size() < 2) throw std::invalid_argument("note name too short: " + std::string(name));
    int semitone = letterOffset(name[0]);
    std::size_t pos = 1;
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        --semitone;
        ++pos;
    }
    const int octave = static_cast<int>(parseNumber(name.substr(pos)));
    // Bb5 gives 12 * 6 + 10 = 82, and Cb4 gives 60 - 1 = 59, one below C4.
    return 12.0 * (octave + 1) + semitone;
}

std::vector<NoteEvent> phrase(std::string_view text, double startBeat) {
    std::vector<NoteEvent> notes;
    double beat = startBeat;
    for (std::string_view token : splitOn(text, ' ')) {
        float velocity = 1.0f;
        // Velocity comes off first because it ends the token; otherwise the length text would
        // still hold the '@' part.
        if (const std::size_t at = token.find('@'); at != std::string_view::npos) {
            velocity = static_cast<float>(parseNumber(token.substr(at + 1)));
            token = token.substr(0, at);
        }
        double length = 1.0;
        if (const std::size_t colon = token.find(':'); colon != std::string_view::npos) {
            length = parseNumber(token.substr(colon + 1));
            token = token.substr(0, colon);
        }
        if (token != "r") {
            for (std::string_view pitch : splitOn(token, '+')) {
                notes.push_back({beat, length, noteNumber(pitch), velocity});
            }
        }
        beat += length;
    }
    return notes;
}

std::vector<NoteEvent> steps(std::string_view pattern, double stepBeats, double startBeat,
                             double midi) {
    std::vector<NoteEvent> notes;
    double beat = startBeat;
    for (char step : pattern) {
        if (step == '|' || step == ' ') continue;
        const float velocity = step == 'X'   ? 1.0f
                               : step == 'x' ? 0.75f
                               : step == 'o' ? 0.45f
                                             : 0.0f;
        // Other characters are rests that still take up a step: "X.x." with 0.25-beat steps plays
        // at beats 0 and 0.5.
        if (velocity > 0.0f) notes.push_back({beat, stepBeats, midi, velocity});
        beat += stepBeats;
    }
    return notes;
}

// The two vectors must be different objects, since push_back may reallocate the one being
// iterated.
void append(std::vector<NoteEvent>& to, const std::vector<NoteEvent>& from, double offsetBeats) {
    for (NoteEvent note : from) {
        note.beat += offsetBeats;
        to.push_back(note);
    }
}

std::vector<NoteEvent> repeated(const std::vector<NoteEvent>& notes, int times,
                                double periodBeats) {
    std::vector<NoteEvent> out;
    // Copies start periodBeats apart whatever the notes' lengths, so a short period overlaps them.
    // Zero or negative times gives an empty list.
    for (int i = 0; i < times; ++i)
        append(out, notes, i * periodBeats);
    return out;
}

std::vector<NoteEvent> transposed(std::vector<NoteEvent> notes, double semitones) {
    for (NoteEvent& note : notes)
        note.midi += semitones;
    return notes;
}

void swing(std::vector<NoteEvent>& notes, double amount) {
    for (NoteEvent& note : notes) {
        const double withinBeat = note.beat - std::floor(note.beat);
        // Only notes halfway through a beat move: with amount 0.1, 2.5 becomes 2.6 while 2.25 and
        // 2.75 stay. The tolerance absorbs rounding in summed beats.
        if (std::abs(withinBeat - 0.5) < 1e-6) note.beat += amount;
    }
}

}  // namespace flipline::sfx
