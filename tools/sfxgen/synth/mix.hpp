#pragma once

#include "synth/audio.hpp"

namespace flipline::sfx {

// Adds src into dst starting at offset, growing dst when src runs past its end.
void mixInto(Signal& dst, const Signal& src, std::size_t offset = 0, float gain = 1.0f);
void mixAt(Signal& dst, const Signal& src, double atSeconds, float gain = 1.0f);

// Adds src into a loop of fixed length: whatever runs past the end comes back in at the start.
void mixWrapped(Signal& loop, const Signal& src, std::size_t offset, float gain = 1.0f);

void multiply(Signal& signal, const Signal& envelope);
void scale(Signal& signal, float gain);
void resize(Signal& signal, double seconds);

float peakOf(const Signal& signal);
float peakOf(const StereoSignal& signal);
void normalizePeak(Signal& signal, float targetPeak);
void normalizePeak(StereoSignal& signal, float targetPeak);

// Short raised-cosine fades: a waveform that starts or stops off zero is heard as a click.
void fadeIn(Signal& signal, double seconds);
void fadeOut(Signal& signal, double seconds);

float decibelsToGain(double decibels);

// Brings the peak to full scale and rounds it off with tanh, so the amount of grit depends on
// drive alone and not on how loud the layers happened to add up.
void saturate(Signal& signal, float drive);

// Effects are mono: fold a stereo render down by averaging the sides.
Signal toMono(const StereoSignal& signal);

// Final touch for every effect clip: no DC, no clicks at either end, peak at the given level.
Signal finishOneShot(Signal signal, double peakDb = -1.0, double fadeInSeconds = 0.002,
                     double fadeOutSeconds = 0.03);

}  // namespace flipline::sfx
