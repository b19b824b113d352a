/*
 * Adds, scales, fades and levels sample buffers, mostly in place. Times in seconds become sample
 * counts through samplesFor, and the level helpers share one peak scan. finishOneShot chains
 * filter, fades and normalisation to close off a clip.
 */
#include "synth/mix.hpp"

#include <algorithm>
#include <cmath>

#include "synth/filters.hpp"

namespace flipline::sfx {

void mixInto(Signal& dst, const Signal& src, std::size_t offset, float gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[offset + i] += src[i] * gain;
}

void mixAt(Signal& dst, const Signal& src, double atSeconds, float gain) {
    mixInto(dst, src, samplesFor(atSeconds), gain);
}

void mixWrapped(Signal& loop, const Signal& src, std::size_t offset, float gain) {
    // The modulo below would divide by zero on an empty loop. With a loop of 4 samples, offset 3
    // and a 3-sample source, the writes land on 3, 0 and 1; a source longer than the loop laps it
    // more than once.
    if (loop.empty()) return;
    for (std::size_t i = 0; i < src.size(); ++i)
        loop[(offset + i) % loop.size()] += src[i] * gain;
}

void multiply(Signal& signal, const Signal& envelope) {
    for (std::size_t i = 0; i < signal.size(); ++i) {
        // An envelope shorter than the signal silences the remainder instead of leaving it at full
        // level.
        signal[i] *= i < envelope.size() ? envelope[i] : 0.0f;
    }
}

void scale(Signal& signal, float gain) {
    for (float& s : signal)
        s *= gain;
}

void resize(Signal& signal, double seconds) {
    signal.resize(samplesFor(seconds), 0.0f);
}

float peakOf(const Signal& signal) {
    float peak = 0.0f;
    for (float s : signal)
        peak = std::max(peak, std::abs(s));
    return peak;
}

float peakOf(const StereoSignal& signal) {
    return std::max(peakOf(signal.left), peakOf(signal.right));
}

void normalizePeak(Signal& signal, float targetPeak) {
    const float peak = peakOf(signal);
    if (peak > 0.0f) scale(signal, targetPeak / peak);
}

void normalizePeak(StereoSignal& signal, float targetPeak) {
    // One factor, taken from the louder side, scales both, so the stereo balance survives.
    const float peak = peakOf(signal);
    if (peak <= 0.0f) return;
    scale(signal.left, targetPeak / peak);
    scale(signal.right, targetPeak / peak);
}

namespace {

float raisedCosine(double x) {
    return static_cast<float>(0.5 - 0.5 * std::cos(kPi * x));
}

}  // namespace

void fadeIn(Signal& signal, double seconds) {
    const std::size_t n = std::min(samplesFor(seconds), signal.size());
    // The first sample gets gain 0 and sample n/2 gets 0.5. When n is 0 the loop never runs, so i
    // / n cannot divide by zero.
    for (std::size_t i = 0; i < n; ++i)
        signal[i] *= raisedCosine(static_cast<double>(i) / n);
}

void fadeOut(Signal& signal, double seconds) {
    const std::size_t n = std::min(samplesFor(seconds), signal.size());
    const std::size_t start = signal.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // Counts down to 0, so the very last sample is silent.
        signal[start + i] *= raisedCosine(static_cast<double>(n - 1 - i) / n);
    }
}

float decibelsToGain(double decibels) {
    return static_cast<float>(std::pow(10.0, decibels / 20.0));
}

void saturate(Signal& signal, float drive) {
    normalizePeak(signal, 1.0f);
    // Undoes the loss of tanh at full scale: with drive 2, tanh(2) is 0.964 and makeUp 1.037, so a
    // peak of 1 stays 1 while 0.5 rises to about 0.79.
    const float makeUp = static_cast<float>(1.0 / std::tanh(drive));
    for (float& s : signal)
        s = static_cast<float>(std::tanh(drive * s)) * makeUp;
}

Signal toMono(const StereoSignal& signal) {
    Signal out(std::max(signal.left.size(), signal.right.size()), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float left = i < signal.left.size() ? signal.left[i] : 0.0f;
        const float right = i < signal.right.size() ? signal.right[i] : 0.0f;
        out[i] = 0.5f * (left + right);
    }
    return out;
}

Signal finishOneShot(Signal signal, double peakDb, double fadeInSeconds, double fadeOutSeconds) {
    OnePoleHighpass dcBlock(15.0);
    for (float& s : signal)
        s = dcBlock.process(s);
    fadeIn(signal, fadeInSeconds);
    fadeOut(signal, fadeOutSeconds);
    // Comes last because the filter and the fades both change the peak.
    normalizePeak(signal, decibelsToGain(peakDb));
    return signal;
}

}  // namespace flipline::sfx
