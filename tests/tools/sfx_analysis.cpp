/*
 * Decodes WAV bytes into per-channel 16-bit samples and reduces float signals to numbers a test
 * can compare, such as level, pitch, brightness and onset times. parseWav reads through a
 * bounds-checked cursor, so a truncated file ends in an exception. toFloat then scales the samples
 * for the measures. The frequency measures share powerSpectrum and, where they need hertz, work
 * out the bin width from the length of its result; beatPeriod and onsets instead take the rms of
 * short frames. No state is kept between calls.
 */
#include "sfx_analysis.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <stdexcept>

namespace sfxtest {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A forward cursor over bytes it does not own, so the buffer must outlive it. All reads go through
// take, which moves the position only after its bounds check.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool has(std::size_t count) const { return position_ + count <= bytes_.size(); }
    std::string tag() { return std::string(reinterpret_cast<const char*>(take(4).data()), 4); }
    std::uint16_t u16() {
        const auto b = take(2);
        // Low byte first: 0x44 0xAC reads as 0xAC44, which is 44100.
        return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }
    std::uint32_t u32() {
        // The low half is read in its own statement because the operands of | have no fixed order,
        // and the two halves could otherwise swap.
        const std::uint32_t low = u16();
        return low | (static_cast<std::uint32_t>(u16()) << 16);
    }
    std::span<const std::uint8_t> take(std::size_t count) {
        if (!has(count)) throw std::runtime_error("file ends early");
        const auto chunk = bytes_.subspan(position_, count);
        position_ += count;
        return chunk;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

void require(bool condition, const std::string& what) {
    if (!condition) throw std::runtime_error(what);
}

// In-place radix-2 transform; the size must be a power of two. The result is not scaled, so a
// constant 1 over n samples gives n in bin 0.
void fft(std::vector<std::complex<double>>& data) {
    const std::size_t n = data.size();
    // Puts the samples in bit-reversed order, with j counting upwards from the top bit. For n = 8,
    // i = 1, 2, 3 give j = 4, 2, 6.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        // Swapping only when i < j handles each pair once; a second swap would undo the first.
        if (i < j) std::swap(data[i], data[j]);
    }
    // Merges pairs of half-length transforms into transforms of twice the size, until one covers
    // the whole array.
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * kPi / static_cast<double>(length));
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<double> w(1.0, 0.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const auto even = data[start + k];
                const auto odd = data[start + k + length / 2] * w;
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
                w *= step;
            }
        }
    }
}

}  // namespace

// Walks the chunks and returns at the first data chunk, so nothing after it is read. The RIFF size
// is stored as found and not compared with the file size, which leaves that check to the caller.
WavFile parseWav(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    WavFile wav;
    wav.fileSize = bytes.size();
    require(in.tag() == "RIFF", "no RIFF tag");
    wav.riffSize = in.u32();
    require(in.tag() == "WAVE", "no WAVE tag");
    bool haveFormat = false;
    // A chunk header takes 8 bytes; a shorter tail ends the walk and leads to the missing-data
    // error.
    while (in.has(8)) {
        const std::string id = in.tag();
        const std::uint32_t size = in.u32();
        if (id == "fmt ") {
            require(size >= 16, "fmt chunk too small");
            wav.format = in.u16();
            wav.channels = in.u16();
            wav.sampleRate = in.u32();
            wav.byteRate = in.u32();
            wav.blockAlign = in.u16();
            wav.bitsPerSample = in.u16();
            // Skips any extension: an 18-byte fmt chunk has 2 bytes beyond the 16 read above.
            in.take(size - 16);
            haveFormat = true;
        } else if (id == "data") {
            // The channel count sets the sample layout, so the format has to be known by now.
            require(haveFormat, "data before fmt");
            require(wav.channels > 0 && wav.bitsPerSample == 16, "only 16-bit PCM is read");
            wav.dataSize = size;
            const auto data = in.take(size);
            // 400 bytes of stereo make 100 frames. The check for zero channels above protects this
            // division.
            const std::size_t frames = size / (2u * wav.channels);
            wav.pcm.assign(wav.channels, std::vector<std::int16_t>(frames));
            for (std::size_t f = 0; f < frames; ++f) {
                for (std::size_t c = 0; c < wav.channels; ++c) {
                    // Samples are interleaved by channel: in stereo, frame 3 of channel 1 starts
                    // at byte (3 * 2 + 1) * 2 = 14.
                    const std::size_t at = (f * wav.channels + c) * 2;
                    wav.pcm[c][f] = static_cast<std::int16_t>(data[at] | (data[at + 1] << 8));
                }
            }
            return wav;
        } else {
            // RIFF pads chunks to an even length without counting the pad byte, so a size of 5
            // skips 6.
            in.take(size + (size & 1u));
        }
    }
    throw std::runtime_error("no data chunk");
}

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
std::vector<float> toFloat(const std::vector<std::int16_t>& pcm) {
    std::vector<float> out(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i)
        out[i] = static_cast<float>(pcm[i] / 32768.0);
    return out;
}

double rms(std::span<const float> signal) {
    if (signal.empty()) return 0.0;
    double sum = 0.0;
    for (float s : signal)
        sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(signal.size()));
}

double peak(std::span<const float> signal) {
    double best = 0.0;
    for (float s : signal)
        best = std::max(best, std::abs(static_cast<double>(s)));
    return best;
}

// Returns a view into the caller's samples, not a copy. Times outside the signal are clamped, so a
// range past its end comes back empty.
std::span<const float> window(std::span<const float> signal, double fromSeconds, double toSeconds,
                              std::uint32_t sampleRate) {
    const auto clampIndex = [&](double seconds) {
        // Negative times are raised to zero before the cast, since converting a negative double to
        // an unsigned type is undefined.
        const double index = std::max(0.0, seconds * sampleRate);
        return std::min(signal.size(), static_cast<std::size_t>(index));
    };
    const std::size_t from = clampIndex(fromSeconds);
    // A reversed range becomes empty here instead of wrapping in the subtraction below.
    const std::size_t to = std::max(from, clampIndex(toSeconds));
    return signal.subspan(from, to - from);
}

// frameSize must be a power of two for fft. Powers add up over the frames, so absolute values grow
// with the signal's length; the callers here use ratios or the position of the maximum, where that
// scale cancels.
std::vector<double> powerSpectrum(std::span<const float> signal, std::size_t frameSize) {
    std::vector<double> power(frameSize / 2 + 1, 0.0);
    std::vector<std::complex<double>> frame(frameSize);
    if (signal.size() < frameSize) {
        // Too short for frames: zero-pad it whole. A window here would hide its start.
        std::fill(frame.begin(), frame.end(), 0.0);
        std::copy(signal.begin(), signal.end(), frame.begin());
        fft(frame);
        for (std::size_t k = 0; k < power.size(); ++k)
            power[k] = std::norm(frame[k]);
        return power;
    }
    // Frames overlap by half, so samples faded by one window are near the peak of the next. With
    // 10000 samples and frames of 4096, they start at 0, 2048 and 4096, and the last 1808 samples
    // are not covered.
    for (std::size_t start = 0; start + frameSize <= signal.size(); start += frameSize / 2) {
        for (std::size_t i = 0; i < frameSize; ++i) {
            const double hann =
                0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / frameSize);
            frame[i] = signal[start + i] * hann;
        }
        fft(frame);
        for (std::size_t k = 0; k < power.size(); ++k)
            power[k] += std::norm(frame[k]);
    }
    return power;
}

double bandShare(std::span<const float> signal, double lowHz, double highHz,
                 std::uint32_t sampleRate) {
    const std::vector<double> power = powerSpectrum(signal);
    // Recovers the frame size from the bin count: 2049 bins mean 4096 samples, or about 10.8 Hz a
    // bin at 44100 Hz.
    const double binHz = static_cast<double>(sampleRate) / (2.0 * (power.size() - 1));
    double inBand = 0.0;
    double total = 0.0;
    // Bin 0 is left out so that a constant offset does not count as sound.
    for (std::size_t k = 1; k < power.size(); ++k) {
        total += power[k];
        const double hz = k * binHz;
        // The upper limit is exclusive, so adjoining bands do not count a bin twice.
        if (hz >= lowHz && hz < highHz) inBand += power[k];
    }
    return total > 0.0 ? inBand / total : 0.0;
}

double dominantHz(std::span<const float> signal, std::uint32_t sampleRate) {
    // Twice the default frame size halves the bin width, to about 5.4 Hz at 44100 Hz, for a finer
    // pitch reading.
    const std::vector<double> power = powerSpectrum(signal, 8192);
    // The search skips bin 0, but the distance below is taken from the start so that the index
    // stays a true bin number. Silence yields bin 1, as the first of equals.
    const auto best = std::max_element(power.begin() + 1, power.end());
    const double binHz = static_cast<double>(sampleRate) / (2.0 * (power.size() - 1));
    return static_cast<double>(std::distance(power.begin(), best)) * binHz;
}

// Equal power at 1000 and 3000 Hz gives 2000. Silence gives 0 instead of dividing by zero.
double spectralCentroid(std::span<const float> signal, std::uint32_t sampleRate) {
    const std::vector<double> power = powerSpectrum(signal);
    const double binHz = static_cast<double>(sampleRate) / (2.0 * (power.size() - 1));
    double weighted = 0.0;
    double total = 0.0;
    for (std::size_t k = 1; k < power.size(); ++k) {
        weighted += power[k] * k * binHz;
        total += power[k];
    }
    return total > 0.0 ? weighted / total : 0.0;
}

double beatPeriod(std::span<const float> signal, std::uint32_t sampleRate, double minSeconds,
                  double maxSeconds) {
    // Onset strength: how much the level (in log terms) rises from one 10 ms frame to the next.
    const std::size_t hop = sampleRate / 100;
    std::vector<double> rise;
    double previous = 0.0;
    for (std::size_t start = 0; start + hop <= signal.size(); start += hop) {
        // The small addend keeps the logarithm finite in silent frames.
        const double level = std::log(1e-6 + rms(signal.subspan(start, hop)));
        rise.push_back(start == 0 ? 0.0 : std::max(0.0, level - previous));
        previous = level;
    }
    // With wrap-around, removing the mean shifts each lag's score by the same amount, so it
    // centres the scores without changing which lag wins.
    const double mean = std::accumulate(rise.begin(), rise.end(), 0.0) / rise.size();
    for (double& r : rise)
        r -= mean;
    // Circular autocorrelation: the clips handed in here are loops.
    double bestScore = -1e300;
    std::size_t bestLag = 0;
    // Lags count 10 ms frames: 0.25 to 1 second scans 25 to 100, and the answer has the same 0.01
    // s resolution.
    for (auto lag = static_cast<std::size_t>(minSeconds * 100); lag <= maxSeconds * 100; ++lag) {
        double score = 0.0;
        for (std::size_t i = 0; i < rise.size(); ++i)
            score += rise[i] * rise[(i + lag) % rise.size()];
        // A strict comparison keeps the shorter lag on a tie, so a period is preferred to an
        // equally good multiple of it.
        if (score > bestScore) {
            bestScore = score;
            bestLag = lag;
        }
    }
    return static_cast<double>(bestLag) / 100.0;
}

double tonality(std::span<const float> signal) {
    std::vector<double> power = powerSpectrum(signal);
    std::sort(power.begin(), power.end(), std::greater<>());
    const double total = std::accumulate(power.begin(), power.end(), 0.0);
    // Sorting has dropped the frequencies, so the strongest bins may lie anywhere. With 2049 bins
    // the division keeps the top 20.
    const double top = std::accumulate(power.begin(), power.begin() + power.size() / 100, 0.0);
    return total > 0.0 ? top / total : 0.0;
}

double energyBefore(std::span<const float> signal, double seconds, std::uint32_t sampleRate) {
    // A split past the end is clamped to the length, which makes the share 1 for any signal that
    // is not silent.
    const auto split = std::min(signal.size(), static_cast<std::size_t>(seconds * sampleRate));
    double before = 0.0;
    double total = 0.0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double e = static_cast<double>(signal[i]) * signal[i];
        total += e;
        if (i < split) before += e;
    }
    return total > 0.0 ? before / total : 0.0;
}

std::vector<double> onsets(std::span<const float> signal, std::uint32_t sampleRate) {
    const std::size_t hop = sampleRate / 1000;  // 1 ms frames
    std::vector<double> level;
    for (std::size_t start = 0; start + hop <= signal.size(); start += hop) {
        level.push_back(rms(signal.subspan(start, hop)));
    }
    const double loudest = *std::max_element(level.begin(), level.end());
    std::vector<double> times;
    // Starts far enough back that the gap test cannot reject the first hit.
    double lastOnset = -1.0;
    // Looks back four frames, so a hit in the first 4 ms is not reported.
    for (std::size_t i = 4; i < level.size(); ++i) {
        // Compares with the level 3 and 4 ms earlier, passing over the two nearest frames, so an
        // attack that takes a couple of milliseconds still shows as a jump. The floor keeps the
        // reference above zero after silence.
        const double before = std::max({level[i - 4], level[i - 3], 1e-9});
        const double t = static_cast<double>(i) / 1000.0;
        // With 0.05 before, 0.3 now and a loudest frame of 0.8, the level passes both 0.2 and 0.08
        // and counts. The 10 ms gap keeps one attack from being listed several times.
        if (level[i] > 4.0 * before && level[i] > 0.1 * loudest && t - lastOnset > 0.01) {
            times.push_back(t);
            lastOnset = t;
        }
    }
    return times;
}

// Gives one value fewer than there are samples, and none for fewer than two. The largest jump is
// at the back.
std::vector<double> sortedSteps(std::span<const float> signal) {
    std::vector<double> steps;
    for (std::size_t i = 1; i < signal.size(); ++i) {
        steps.push_back(std::abs(static_cast<double>(signal[i]) - signal[i - 1]));
    }
    std::sort(steps.begin(), steps.end());
    return steps;
}

}  // namespace sfxtest

namespace sfxtest {

// An even ramp such as 0, 1, 2 gives 0, while 0, 0, 1 gives 1. Each value needs three neighbouring
// samples, so shorter signals return an empty list.
std::vector<double> sortedBends(std::span<const float> signal) {
    std::vector<double> bends;
    for (std::size_t i = 2; i < signal.size(); ++i) {
        bends.push_back(
            std::abs(static_cast<double>(signal[i]) - 2.0 * signal[i - 1] + signal[i - 2]));
    }
    std::sort(bends.begin(), bends.end());
    return bends;
}

}  // namespace sfxtest
