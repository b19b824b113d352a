// The synthesiser's building blocks, on small inputs whose right answer is known.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "sfx_analysis.hpp"
#include "synth/audio.hpp"
#include "synth/effects.hpp"
#include "synth/filters.hpp"
#include "synth/instruments.hpp"
#include "synth/mix.hpp"
#include "synth/noise.hpp"
#include "synth/oscillators.hpp"
#include "synth/sequencer.hpp"
#include "synth/wav.hpp"

namespace {

using namespace flipline::sfx;

// Full-scale test tone, with an RMS of sqrt(0.5), or about 0.707. The filter tests compare against
// that level.
Signal sine(double hz, double seconds) {
    return tone(Wave::Sine, seconds, hz);
}

TEST(WavEncoder, WritesAStandardHeaderAndLittleEndianSamples) {
    // Samples are interleaved: the left channel is 0 then -1, the right is 1 then 0.5. Four
    // different values show up swapped channels or frames.
    const Audio audio{2, {0.0f, 1.0f, -1.0f, 0.5f}};
    const std::vector<std::uint8_t> bytes = encodeWav16(audio);
    // A 44-byte header plus four samples of two bytes. The RIFF size leaves out the first 8 bytes,
    // so it is 52 - 8 = 44.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    const sfxtest::WavFile wav = sfxtest::parseWav(bytes);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.sampleRate, 44100u);
    EXPECT_EQ(wav.riffSize, 44u);
    EXPECT_EQ(wav.dataSize, 8u);
    ASSERT_EQ(wav.pcm[0].size(), 2u);
    EXPECT_EQ(wav.pcm[0][0], 0);
    EXPECT_EQ(wav.pcm[1][0], 32767);
    // The scale is symmetric: -1 maps to -32767, and the extra 16-bit value -32768 is not used.
    EXPECT_EQ(wav.pcm[0][1], -32767);
    // 0.5 * 32767 is 16383.5, so this also pins rounding; truncation would give 16383.
    EXPECT_EQ(wav.pcm[1][1], 16384);
}

TEST(WavEncoder, ClampsInsteadOfWrappingAround) {
    const sfxtest::WavFile wav = sfxtest::parseWav(encodeWav16(Audio{1, {3.0f, -7.0f}}));
    // Needs the exact value. Wrapped to 16 bits, 3 * 32767 = 98301 would become 32765 and -7 *
    // 32767 would become -32761, both close enough to pass a loose check.
    EXPECT_EQ(wav.pcm[0][0], 32767);
    EXPECT_EQ(wav.pcm[0][1], -32767);
}

TEST(WavEncoder, RejectsChannelCountsItCannotWrite) {
    EXPECT_THROW(encodeWav16(Audio{0, {}}), std::invalid_argument);
    EXPECT_THROW(encodeWav16(Audio{3, {0.0f, 0.0f, 0.0f}}), std::invalid_argument);
}

TEST(Oscillators, SineHasTheAskedPitch) {
    const Signal a4 = sine(440.0, 1.0);
    EXPECT_NEAR(sfxtest::dominantHz(a4, kSampleRate), 440.0, 6.0);
    EXPECT_NEAR(sfxtest::rms(a4), std::sqrt(0.5), 0.01);
}

TEST(Oscillators, BandLimitedSawKeepsItsEnergyBelowNyquist) {
    // A naive saw at this pitch folds its upper harmonics back down as inharmonic whistles.
    const Signal saw = tone(Wave::Saw, 0.5, 3520.0);
    const std::vector<double> power = sfxtest::powerSpectrum(saw, 4096);
    // About 10.8 Hz per bin at 44100 Hz.
    const double binHz = kSampleRate / 4096.0;
    double offHarmonic = 0.0;
    double total = 0.0;
    // Skips bin 0, the constant offset, which belongs to no harmonic.
    for (std::size_t k = 1; k < power.size(); ++k) {
        const double harmonic = k * binHz / 3520.0;
        total += power[k];
        // Power within a tenth of a harmonic spacing, 352 Hz, counts as on the harmonic. At 44100
        // Hz the seventh harmonic, 24640 Hz, would fold to 19460 Hz, which is 5.53 times the pitch
        // and so counts as off.
        if (std::abs(harmonic - std::round(harmonic)) > 0.1) offHarmonic += power[k];
    }
    EXPECT_LT(offHarmonic / total, 0.01);
}

TEST(Oscillators, GlideEndsOnItsTargetPitch) {
    const Signal up = glide(Wave::Sine, 1.0, 200.0, 800.0);
    const std::span<const float> view(up);
    // Short windows, as the pitch keeps moving: 200-206 Hz at the start, 775-800 Hz at the end.
    EXPECT_NEAR(sfxtest::dominantHz(view.first(1024), kSampleRate), 203.0, 15.0);
    // Accepts 768 to 808 Hz, so a glide that stops well short of its target fails even though it
    // rises.
    EXPECT_NEAR(sfxtest::dominantHz(view.last(1024), kSampleRate), 788.0, 20.0);
}

// Pairs an instrument function with the pitch to ask of it. The name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct VoiceCase {
    const char* name;
    Signal (*voice)(const NoteToPlay&);
    double hz;
};

void PrintTo(const VoiceCase& c, std::ostream* os) {
    *os << c.name << " at " << c.hz << " Hz";
}

class VoicePitch : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(VoicePitch, SoundsTheNoteItWasAskedFor) {
    // A voice whose strongest partial is not the note played (an FM sideband, a sub-octave,
    // a string's overtone) plays the tunes out of key.
    const VoiceCase& c = GetParam();
    const Signal note = c.voice(NoteToPlay{c.hz, 0.5, 1.0f, 3});
    // Skips the attack and reads roughly 45 to 408 ms at 44100 Hz. The voice must return at least
    // 18000 samples for this view to be valid; a half-second note is 22050.
    const std::span<const float> held = std::span<const float>(note).subspan(2000, 16000);
    const double heard = sfxtest::dominantHz(held, kSampleRate);
    // Half a semitone either way, so an octave error, which reads as 12 or -12, is far outside.
    EXPECT_NEAR(12.0 * std::log2(heard / c.hz), 0.0, 0.5) << "heard " << heard << " Hz";
}

// Each voice is tried at one pitch. A new tonal instrument gets this check once it has a line
// here.
INSTANTIATE_TEST_SUITE_P(TonalVoices, VoicePitch,
                         ::testing::Values(VoiceCase{"electricPiano", electricPiano, 440.0},
                                           VoiceCase{"fmBell", fmBell, 440.0},
                                           VoiceCase{"glassChime", glassChime, 880.0},
                                           VoiceCase{"softSquareLead", softSquareLead, 660.0},
                                           VoiceCase{"sawLead", sawLead, 440.0},
                                           VoiceCase{"brass", brass, 330.0},
                                           VoiceCase{"roundBass", roundBass, 110.0},
                                           VoiceCase{"drivingBass", drivingBass, 110.0},
                                           VoiceCase{"warmPad", warmPad, 220.0},
                                           VoiceCase{"crunchGuitar", crunchGuitar, 220.0},
                                           VoiceCase{"pluckedString", pluckedString, 440.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Filters, LowpassPassesLowsAndCutsHighs) {
    EXPECT_NEAR(sfxtest::rms(lowpassed(sine(100.0, 0.5), 1000.0)), std::sqrt(0.5), 0.03);
    // Four octaves above the cutoff, the tone has to fall from 0.707 to below 0.01, about 37 dB.
    EXPECT_LT(sfxtest::rms(lowpassed(sine(8000.0, 0.5), 500.0)), 0.01);
}

TEST(Filters, HighpassAndBandpassSelectTheirBands) {
    EXPECT_LT(sfxtest::rms(highpassed(sine(60.0, 0.5), 2000.0)), 0.01);
    // A tone at the centre frequency must come through at its own level, while one two octaves
    // below must nearly vanish.
    EXPECT_NEAR(sfxtest::rms(bandpassed(sine(1000.0, 0.5), 1000.0, 4.0)), std::sqrt(0.5), 0.05);
    EXPECT_LT(sfxtest::rms(bandpassed(sine(250.0, 0.5), 1000.0, 4.0)), 0.1);
}

TEST(Noise, SameSeedSameNumbersDifferentSeedDifferentNumbers) {
    Rng a(7);
    Rng b(7);
    Rng c(8);
    bool anyDifferent = false;
    for (int i = 0; i < 100; ++i) {
        // Drawn once and kept, because every call moves the generator on; a second call would put
        // a and b out of step.
        const double x = a.uniform();
        EXPECT_EQ(x, b.uniform());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        // The |= does not short-circuit, so c also advances each round and the sequences are
        // compared position by position.
        anyDifferent |= x != c.uniform();
    }
    EXPECT_TRUE(anyDifferent);
}

TEST(Mixing, FadesBringBothEndsToRest) {
    // Each fade covers about 220 samples at 44100 Hz, so sample 500 lies between them and must
    // keep its value.
    Signal s(1000, 0.8f);
    fadeIn(s, 0.005);
    fadeOut(s, 0.005);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    EXPECT_FLOAT_EQ(s[500], 0.8f);
}

TEST(Mixing, NormaliseSetsThePeak) {
    // The peak is the largest magnitude, here the negative -0.4. The gain is therefore 0.8 / 0.4 =
    // 2, the signs are kept and 0.1 becomes 0.2.
    Signal s = {0.1f, -0.4f, 0.2f};
    normalizePeak(s, 0.8f);
    EXPECT_FLOAT_EQ(s[1], -0.8f);
    EXPECT_FLOAT_EQ(s[0], 0.2f);
}

TEST(Mixing, WrappedMixComesBackInAtTheStart) {
    Signal loop(10, 0.0f);
    // The three samples go to positions 8, 9 and 10; position 10 is past the end and lands on 0.
    // The loop must not grow.
    mixWrapped(loop, Signal{1.0f, 2.0f, 3.0f}, 8);
    EXPECT_EQ(loop[8], 1.0f);
    EXPECT_EQ(loop[9], 2.0f);
    EXPECT_EQ(loop[0], 3.0f);
    EXPECT_EQ(loop.size(), 10u);
}

TEST(Effects, LoopedProcessingJoinsAtTheSeam) {
    // A square wave through a slow lowpass: one pass starts from a cold filter, so the first
    // samples do not follow on from the last; the looped pass does.
    Signal square = tone(Wave::Square, 0.1, 100.0);
    OnePoleLowpass filter(50.0);
    // The filter is captured by reference, so its state carries over from sample to sample.
    const Signal looped = processLooped(square, [&](float x) { return filter.process(x); });
    const std::vector<double> steps = sfxtest::sortedSteps(looped);
    // The steps are sorted, so the last is the largest step found inside the clip.
    EXPECT_LE(std::abs(looped.back() - looped.front()), steps.back());
    // The control case: a fresh filter fed the first sample gives the value a single pass would
    // start on.
    OnePoleLowpass cold(50.0);
    const float coldFirst = cold.process(square.front());
    EXPECT_GT(std::abs(looped.back() - coldFirst), steps.back())
        << "the check above would pass anyway";
}

TEST(Effects, ReverbRingsOnAfterTheInput) {
    Signal impulse(100, 0.0f);
    impulse[0] = 1.0f;
    const Signal wet = withReverb(impulse, ReverbSettings{0.85, 0.3, 0.0}, 1.0f, 1.0);
    const std::span<const float> view(wet);
    // The impulse signal is only 100 samples long, so anything heard from 0.1 to 0.2 s is the
    // reverb. The next check wants the final 0.1 s quieter, so that the ring dies away.
    EXPECT_GT(sfxtest::rms(view.subspan(kSampleRate / 10, kSampleRate / 10)), 1e-4);
    EXPECT_LT(sfxtest::rms(view.last(kSampleRate / 10)),
              sfxtest::rms(view.subspan(kSampleRate / 10, kSampleRate / 10)));
}

TEST(Notation, NoteNamesFollowMidi) {
    EXPECT_EQ(noteNumber("A4"), 69.0);
    EXPECT_EQ(noteNumber("C4"), 60.0);
    // Octaves start at C, so the number is 12 * (octave + 1) plus the semitones above C: 12 * 4 +
    // 6 = 54.
    EXPECT_EQ(noteNumber("F#3"), 54.0);
    EXPECT_EQ(noteNumber("Bb5"), 82.0);
    // The minus sign belongs to the octave, which makes this the lowest MIDI note.
    EXPECT_EQ(noteNumber("C-1"), 0.0);
    EXPECT_NEAR(midiToHz(noteNumber("A5")), 880.0, 1e-9);
    EXPECT_THROW(noteNumber("H2"), std::invalid_argument);
}

TEST(Notation, PhrasePlacesNotesChordsAndRests) {
    // Starting at beat 4, C4 lasts to 4.5, the rest to 5.5 and the chord to 7.5, where A4 begins.
    // The rest yields no event and the chord yields two, hence four notes.
    const std::vector<NoteEvent> notes = phrase("C4:0.5 r:1 E4+G4:2@0.5 A4", 4.0);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].beat, 4.0);
    EXPECT_EQ(notes[0].beats, 0.5);
    EXPECT_EQ(notes[1].beat, 5.5) << "the rest takes its time";
    EXPECT_EQ(notes[2].beat, 5.5) << "chord notes start together";
    EXPECT_EQ(notes[2].midi, 67.0);
    EXPECT_FLOAT_EQ(notes[2].velocity, 0.5f);
    EXPECT_EQ(notes[3].beat, 7.5);
    EXPECT_EQ(notes[3].beats, 1.0) << "one beat unless told";
}

TEST(Notation, StepPatternsKeepTimeAndAccents) {
    // Each character takes a quarter beat from beat 1. The o is at index 2, so 1.5; the bar line
    // is skipped, which puts the last x at index 4, so 2.0.
    const std::vector<NoteEvent> hits = steps("X.o.|x...", 0.25, 1.0);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].beat, 1.0);
    EXPECT_EQ(hits[1].beat, 1.5);
    EXPECT_EQ(hits[2].beat, 2.0) << "bar lines take no time";
    EXPECT_GT(hits[0].velocity, hits[2].velocity);
    EXPECT_GT(hits[2].velocity, hits[1].velocity);
}

TEST(Notation, SwingDelaysOnlyOffbeatEighths) {
    // The hits fall at 0, 0.25, 0.5 and 0.75. Only the one at half a beat moves, by 0.1; the
    // sixteenths around it stay.
    std::vector<NoteEvent> notes = steps("xxxx", 0.25);
    swing(notes, 0.1);
    EXPECT_DOUBLE_EQ(notes[0].beat, 0.0);
    EXPECT_DOUBLE_EQ(notes[1].beat, 0.25);
    EXPECT_DOUBLE_EQ(notes[2].beat, 0.6);
    EXPECT_DOUBLE_EQ(notes[3].beat, 0.75);
}

// A voice without an envelope, so the sequencer tests know what level to expect wherever a note
// sounds.
Signal steadyTone(const NoteToPlay& note) {
    Signal s = tone(Wave::Sine, note.seconds, note.hz);
    scale(s, note.velocity);
    return s;
}

TEST(Sequencer, LoopIsExactlyItsBeatsLongAndTailsWrapToTheStart) {
    Arrangement a;
    // Four beats at 120 bpm last 2 s. The note starts at 1.75 s and runs for 0.5 s, so its last
    // 0.25 s wraps to the start.
    a.bpm = 120.0;
    a.lengthBeats = 4.0;
    // A note held past the end of the loop must ring on into the start of the next lap.
    a.tracks.push_back(Track(steadyTone, {{3.5, 1.0, 69.0, 1.0f}}));
    const StereoSignal loop = renderLoop(a);
    EXPECT_EQ(loop.left.size(), 2u * kSampleRate);
    const std::span<const float> view(loop.left);
    // Reads the first 0.125 s, well inside the wrapped part; the silent check covers 0.5 to 1 s,
    // clear of both ends of the note.
    EXPECT_GT(sfxtest::rms(view.first(kSampleRate / 8)), 0.3) << "the wrapped tail";
    EXPECT_LT(sfxtest::rms(view.subspan(kSampleRate / 2, kSampleRate / 2)), 1e-6) << "nothing here";
}

TEST(Sequencer, PanMovesATrackBetweenTheSides) {
    Arrangement a;
    a.lengthBeats = 1.0;
    // The last argument is the pan, and -1 puts the track fully on the left.
    a.tracks.push_back(Track(steadyTone, {{0.0, 0.5, 69.0, 1.0f}}, 1.0f, -1.0f));
    const StereoSignal hardLeft = renderOnce(a, 0.0);
    EXPECT_GT(sfxtest::rms(hardLeft.left), 0.5);
    EXPECT_LT(sfxtest::rms(hardLeft.right), 1e-6);
}

}  // namespace
