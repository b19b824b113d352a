#pragma once

// Measuring tools for the sfxgen tests: a WAV reader written separately from the tool's writer,
// and a few numbers that stand in for listening (loudness over time, where the energy sits in
// the spectrum, which pitch is loudest).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sfxtest {

struct WavFile {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint32_t riffSize = 0;
    std::uint32_t dataSize = 0;
    std::size_t fileSize = 0;
    std::vector<std::vector<std::int16_t>> pcm;  // one vector per channel

    double seconds() const {
        return sampleRate == 0 || pcm.empty() ? 0.0
                                              : static_cast<double>(pcm[0].size()) / sampleRate;
    }
};

// Throws std::runtime_error naming the first thing wrong with the bytes.
WavFile parseWav(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> readFile(const std::string& path);

std::vector<float> toFloat(const std::vector<std::int16_t>& pcm);

double rms(std::span<const float> signal);
double peak(std::span<const float> signal);
std::span<const float> window(std::span<const float> signal, double fromSeconds, double toSeconds,
                              std::uint32_t sampleRate);

// Mean power spectrum over Hann-windowed frames; bin k is k * sampleRate / frameSize Hz.
std::vector<double> powerSpectrum(std::span<const float> signal, std::size_t frameSize = 4096);

// Share of the signal's power between lowHz and highHz (0..1).
double bandShare(std::span<const float> signal, double lowHz, double highHz,
                 std::uint32_t sampleRate);

// Frequency of the strongest spectral peak.
double dominantHz(std::span<const float> signal, std::uint32_t sampleRate);

// Power-weighted mean frequency: how bright a sound is.
double spectralCentroid(std::span<const float> signal, std::uint32_t sampleRate);

// The repeat period, between minSeconds and maxSeconds, at which the rises in loudness line up
// best with themselves: for music, the beat.
double beatPeriod(std::span<const float> signal, std::uint32_t sampleRate, double minSeconds,
                  double maxSeconds);

// Share of the power held by the strongest 1% of spectral bins: near 1 for a clean tone,
// small for noise.
double tonality(std::span<const float> signal);

// Share of the total energy that falls before `seconds`.
double energyBefore(std::span<const float> signal, double seconds, std::uint32_t sampleRate);

// Onset times of sharp, separated hits: where the short-term level jumps well above the
// level just before it.
std::vector<double> onsets(std::span<const float> signal, std::uint32_t sampleRate);

// Sample-to-sample step sizes, sorted ascending.
std::vector<double> sortedSteps(std::span<const float> signal);

// Sizes of the change in slope (second differences), sorted ascending: a hidden kink or jump
// stands out here even where the waveform happens to cross at a similar level.
std::vector<double> sortedBends(std::span<const float> signal);

}  // namespace sfxtest
