// Listening by numbers: each clip should measure like the thing it is named after.
// Thresholds are loose on purpose; they catch a clip that has turned into something else
// (a click that rings on, an engine gone hissy, a sad tune going up), not taste.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "sfxgen_test_support.hpp"

namespace {

using sfxtest::bandShare;
using sfxtest::dominantHz;
using sfxtest::renderedClip;
using sfxtest::rms;
using sfxtest::window;

// Used to turn seconds into samples without asking each clip for its own rate, so the times below
// hold only for clips rendered at 44100 Hz.
constexpr std::uint32_t kRate = 44100;

// Returns a view into the rendered clip's left channel, not a copy, so the clip's samples must
// outlive the span.
std::span<const float> slice(const std::string& clip, double from, double to) {
    return window(renderedClip(clip).left, from, to, kRate);
}

// Pitch comparisons in semitones, so "about this note" reads naturally.
double semitonesBetween(double hz, double referenceHz) {
    // An octave is 12, so 1760 against 880 gives 12. A pitch below the reference comes out
    // negative.
    return 12.0 * std::log2(hz / referenceHz);
}

TEST(UiSounds, ClickIsShortAndBright) {
    const auto& click = renderedClip("click").left;
    // 15 ms is about 660 samples, and nine tenths of the energy has to fall inside them.
    EXPECT_GT(sfxtest::energyBefore(click, 0.015, kRate), 0.9) << "should be over almost at once";
    EXPECT_GT(bandShare(click, 1000.0, 20000.0, kRate), 0.5) << "a crisp click lives in the highs";
}

// The three windows keep clear of the edges of the buzzes, so a slightly moved start or end does
// not leak into the gap. The gap must be under a tenth of the level of both neighbours, since one
// buzz could be weak.
TEST(UiSounds, ErrorIsTwoLowBuzzes) {
    EXPECT_LT(dominantHz(renderedClip("soundError").left, kRate), 300.0);
    const double first = rms(slice("soundError", 0.02, 0.11));
    const double gap = rms(slice("soundError", 0.14, 0.18));
    const double second = rms(slice("soundError", 0.21, 0.32));
    EXPECT_LT(gap, 0.1 * first);
    EXPECT_LT(gap, 0.1 * second);
}

TEST(UiSounds, NoticeIsASoftShortPop) {
    const auto& notice = renderedClip("soundNotice").left;
    EXPECT_GT(sfxtest::energyBefore(notice, 0.15, kRate), 0.9);
    EXPECT_LT(bandShare(notice, 2000.0, 20000.0, kRate), 0.1) << "soft means no harsh highs";
    // A comparison with the click and not a fixed level, so both clips can be made louder or
    // quieter together.
    EXPECT_LT(sfxtest::peak(notice), sfxtest::peak(renderedClip("click").left))
        << "sits below the other interface sounds";
}

TEST(RideSounds, EngineIsLowSteadyAndHarmonic) {
    const auto& engine = renderedClip("engine").left;
    EXPECT_GT(bandShare(engine, 20.0, 500.0, kRate), 0.8) << "an engine's energy is in the lows";
    EXPECT_LT(bandShare(engine, 3000.0, 20000.0, kRate), 0.02) << "not a hiss";
    // The game bends its pitch with the throttle, so the loop itself must hold one speed.
    const double seconds = renderedClip("engine").wav.seconds();
    std::vector<double> quarters;
    for (int q = 0; q < 4; ++q)
        quarters.push_back(rms(window(engine, q * seconds / 4, (q + 1) * seconds / 4, kRate)));
    const auto [low, high] = std::minmax_element(quarters.begin(), quarters.end());
    // The loudest quarter may exceed the quietest by less than a quarter. A silent stretch makes
    // the ratio infinite, or not a number if all is silent, and the check fails either way.
    EXPECT_LT(*high / *low, 1.25);
    // Firing pulses make a harmonic series: the spectrum repeats at the firing rate, so the
    // waveform correlates strongly with itself one engine cycle later.
    const std::size_t cycle = kRate / 25;
    double same = 0.0;
    double energy = 0.0;
    // Adding the offset to i avoids subtracting it from an unsigned size, which would wrap round
    // for a clip shorter than one cycle.
    for (std::size_t i = 0; i + cycle < engine.size(); ++i) {
        same += engine[i] * engine[i + cycle];
        energy += engine[i] * engine[i];
    }
    // A perfect repeat gives about 1 and unrelated noise about 0.
    EXPECT_GT(same / energy, 0.7);
}

TEST(RideSounds, ExplosionIsBroadThenRumblesAway) {
    const auto blast = slice("explosion", 0.0, 0.15);
    // Shares are taken of the whole spectrum, so a small figure for the highs is enough when most
    // of the power is in the boom.
    EXPECT_GT(bandShare(blast, 1000.0, 20000.0, kRate), 0.03)
        << "the blast should crack, not only boom";
    EXPECT_GT(bandShare(blast, 20.0, 200.0, kRate), 0.3) << "and boom";
    const auto tail = slice("explosion", 0.8, 1.3);
    EXPECT_GT(bandShare(tail, 20.0, 300.0, kRate), 0.8) << "the tail is a low rumble";
    // Together with the next check this holds the tail between 1 and 50 percent of the blast:
    // clearly fading, but not gone.
    EXPECT_LT(rms(tail), 0.5 * rms(blast));
    EXPECT_GT(rms(tail), 0.01 * rms(blast)) << "the rumble should still be there";
}

TEST(RideSounds, CrashHitsHardThenClatters) {
    const auto& crash = renderedClip("crashSndFx").left;
    EXPECT_GT(rms(slice("crashSndFx", 0.0, 0.1)), 2.0 * rms(slice("crashSndFx", 0.5, 0.9)));
    EXPECT_GT(bandShare(crash, 1000.0, 20000.0, kRate), 0.2) << "metal and debris are bright";
    // The slice starts at 0.08 s, so the opening impact is not counted among the pieces.
    EXPECT_GE(sfxtest::onsets(slice("crashSndFx", 0.08, 1.0), kRate).size(), 3u)
        << "pieces should keep clattering after the impact";
}

TEST(RideSounds, LandingIsAThudWithASqueak) {
    const auto& landing = renderedClip("landing").left;
    EXPECT_GT(bandShare(landing, 20.0, 200.0, kRate), 0.6) << "the thud carries the weight";
    // Measured after the first 60 ms, where the thud no longer drowns the squeak as much as it
    // would over the whole clip.
    EXPECT_GT(bandShare(slice("landing", 0.06, 0.25), 800.0, 3000.0, kRate), 0.05) << "the squeak";
}

TEST(RideSounds, ConfettiPopsTwiceThenRustlesAndGlitters) {
    // Energy is compared within the first 100 ms only, so the long shower afterwards cannot dilute
    // the opening pop.
    EXPECT_GT(sfxtest::energyBefore(slice("confetti", 0.0, 0.1), 0.03, kRate), 0.5)
        << "it opens with a pop";
    // Starting at 0.08 s leaves the first pop out, so an onset found here is a later one.
    EXPECT_GE(sfxtest::onsets(slice("confetti", 0.08, 0.25), kRate).size(), 1u)
        << "and a second popper goes off";
    const auto shower = slice("confetti", 0.25, 1.0);
    EXPECT_GT(bandShare(shower, 2000.0, 20000.0, kRate), 0.5) << "paper and glitter are bright";
    EXPECT_GT(rms(slice("confetti", 0.0, 0.15)), 1.5 * rms(slice("confetti", 0.9, 1.3)))
        << "it settles";
}

TEST(RideSounds, HitIsShortAndPunchy) {
    const auto& hit = renderedClip("hitBike").left;
    EXPECT_GT(sfxtest::energyBefore(hit, 0.15, kRate), 0.9);
    EXPECT_GT(bandShare(hit, 800.0, 20000.0, kRate), 0.05) << "a smack on top of the thump";
}

TEST(RideSounds, FlipWhooshesThenDings) {
    const auto whoosh = slice("flip", 0.06, 0.18);
    const auto ding = slice("flip", 0.3, 0.6);
    // Makes sure there is something to hear before the noise and pitch measures are trusted.
    EXPECT_GT(rms(whoosh), 0.05);
    // Tonality nears 1 for a clean tone and is small for noise, so the limits of 0.3 here and 0.6
    // for the ding keep the two parts well apart.
    EXPECT_LT(sfxtest::tonality(whoosh), 0.3) << "a whoosh is air noise";
    EXPECT_GT(bandShare(whoosh, 3000.0, 20000.0, kRate), 0.1) << "which spreads high";
    EXPECT_GT(sfxtest::tonality(ding), 0.6) << "a ding is a clear tone";
    const double dingHz = dominantHz(ding, kRate);
    EXPECT_GT(dingHz, 1000.0);
    EXPECT_LT(dingHz, 4000.0);
}

TEST(RideSounds, StartIsTwoBeepsTheSecondHigher) {
    const double ready = dominantHz(slice("startSndFx", 0.02, 0.14), kRate);
    const double go = dominantHz(slice("startSndFx", 0.5, 0.75), kRate);
    // Five semitones is a ratio of about 1.335: a first beep at 600 Hz would need a second above
    // roughly 801 Hz.
    EXPECT_GT(semitonesBetween(go, ready), 5.0);
    EXPECT_LT(rms(slice("startSndFx", 0.25, 0.42)), 0.2 * rms(slice("startSndFx", 0.02, 0.14)))
        << "a pause between ready and go";
}

TEST(RideSounds, CheckPointChimesUpwards) {
    const double first = dominantHz(slice("checkPoint", 0.0, 0.12), kRate);
    const double second = dominantHz(slice("checkPoint", 0.2, 0.6), kRate);
    // Half a semitone is about 3 percent, so anything from roughly 855 to 906 Hz passes as 880.
    // The second note lies seven semitones higher.
    EXPECT_NEAR(semitonesBetween(first, 880.0), 0.0, 0.5);
    EXPECT_NEAR(semitonesBetween(second, 1318.5), 0.0, 0.5);
}

TEST(RewardSounds, CoinJumpsUpToItsSecondTone) {
    // The first window ends at 65 ms and the second begins at 100 ms, so neither is read across
    // the jump. The step up is five semitones.
    EXPECT_NEAR(semitonesBetween(dominantHz(slice("coin", 0.0, 0.065), kRate), 987.8), 0.0, 0.5);
    EXPECT_NEAR(semitonesBetween(dominantHz(slice("coin", 0.1, 0.4), kRate), 1318.5), 0.0, 0.5);
}

TEST(RewardSounds, LoseGoesDown) {
    const double start = dominantHz(slice("loseSound", 0.02, 0.22), kRate);
    const double end = dominantHz(slice("loseSound", 0.75, 1.1), kRate);
    // Two semitones down means the end lies below about 0.89 of the starting pitch.
    EXPECT_LT(semitonesBetween(end, start), -2.0);
}

TEST(RewardSounds, UpgradeSweepsUp) {
    const double early = dominantHz(slice("upgradeSnd", 0.03, 0.15), kRate);
    const double late = dominantHz(slice("upgradeSnd", 0.4, 0.52), kRate);
    // More than an octave: a sweep heard at 500 Hz early on has to pass 1000 Hz by the later
    // window.
    EXPECT_GT(semitonesBetween(late, early), 12.0);
}

TEST(RewardSounds, WinRunClimbs) {
    // Each note of the run is brighter than the one before (the bells doubling the brass an
    // octave up make a plain pitch reading jump between the layers).
    std::vector<double> brightness;
    for (int step = 0; step < 4; ++step) {
        // Notes start 100 ms apart. The window skips 20 ms at the start and 10 ms at the end, so
        // step 2 reads 0.22 to 0.29 s and does not mix neighbouring notes.
        const auto note = slice("winSound", 0.1 * step + 0.02, 0.1 * step + 0.09);
        brightness.push_back(sfxtest::spectralCentroid(note, kRate));
    }
    for (std::size_t i = 1; i < brightness.size(); ++i) {
        EXPECT_GT(brightness[i], brightness[i - 1]) << "note " << i << " of the run";
    }
}

TEST(RewardSounds, SpinTicksSlowDown) {
    const std::vector<double> ticks = sfxtest::onsets(renderedClip("spin").left, kRate);
    // Ten ticks give at least nine gaps, so each third holds three or more and the divisions below
    // cannot be by zero.
    ASSERT_GE(ticks.size(), 10u);
    std::vector<double> gaps;
    for (std::size_t i = 1; i < ticks.size(); ++i)
        gaps.push_back(ticks[i] - ticks[i - 1]);
    const std::size_t third = gaps.size() / 3;
    // Averages the first and last thirds and ignores the middle, so a single uneven gap has little
    // effect. With 20 ticks there are 19 gaps, and each average covers 6.
    const double early = std::accumulate(gaps.begin(), gaps.begin() + third, 0.0) / third;
    const double late = std::accumulate(gaps.end() - third, gaps.end(), 0.0) / third;
    EXPECT_LT(early, 0.05) << "a fast ratchet to begin with";
    EXPECT_GT(late, 2.0 * early) << "and slowing to a stop";
}

TEST(RewardSounds, SparklesAreBright) {
    for (const char* clip : {"star", "unlock", "claimGift"}) {
        EXPECT_GT(bandShare(renderedClip(clip).left, 1000.0, 20000.0, kRate), 0.5) << clip;
    }
}

TEST(Music, LoopsNeverDropOut) {
    // A gap anywhere would mean a track of the arrangement went missing.
    for (const char* clip : {"music_garage", "music_race"}) {
        const auto& music = renderedClip(clip);
        // Steps through whole seconds only: a clip of 10.5 s is checked up to 10 s, and the
        // remaining half second is not measured.
        for (double t = 0.0; t + 1.0 <= music.wav.seconds(); t += 1.0) {
            EXPECT_GT(rms(window(music.left, t, t + 1.0, kRate)), 0.05)
                << clip << " at " << t << " s";
        }
    }
}

TEST(Music, IsRealStereo) {
    for (const char* clip : {"music_garage", "music_race"}) {
        const auto& wav = renderedClip(clip).wav;
        // An assertion, because the next line reads the second channel.
        ASSERT_EQ(wav.channels, 2) << clip;
        EXPECT_NE(wav.pcm[0], wav.pcm[1]) << clip << " is mono in two channels";
    }
}

TEST(Music, PlaysAtItsTempo) {
    // Garage lopes along at 96 bpm, the race drives at 150.
    const struct {
        const char* clip;
        double bpm;
    } cases[] = {{"music_garage", 96.0}, {"music_race", 150.0}};
    for (const auto& c : cases) {
        // The beats are 0.625 s and 0.4 s. Half or double of either falls outside the range of
        // 0.35 to 0.7 s, so the search cannot settle on half or double time.
        const double beat = sfxtest::beatPeriod(renderedClip(c.clip).left, kRate, 0.35, 0.7);
        // The margin is 3 percent of the beat, about 19 ms for the garage and 12 ms for the race.
        EXPECT_NEAR(beat, 60.0 / c.bpm, 0.03 * 60.0 / c.bpm) << c.clip;
    }
}

}  // namespace
