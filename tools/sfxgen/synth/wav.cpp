/*
 * Turns interleaved float audio into a complete 16-bit PCM WAV image in memory, then optionally
 * puts it on disk. The encoder appends header fields and samples in file order through a small
 * byte writer that shares its output vector. Saving goes through the same encoder, so both routes
 * yield identical bytes.
 */
#include "synth/wav.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace flipline::sfx {
namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint32_t kFmtChunkSize = 16;
// Counts what follows the RIFF size field, sample data excluded: 4 for "WAVE", 8 + 16 for the fmt
// chunk, 8 for the data chunk header.
constexpr std::uint32_t kHeaderBytesAfterRiffSize = 36;

class LittleEndianWriter {
  public:
    explicit LittleEndianWriter(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    void tag(std::string_view fourCharacters) {
        for (char c : fourCharacters)
            bytes_.push_back(static_cast<std::uint8_t>(c));
    }
    void u16(std::uint16_t value) {
        bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    // Low half goes first, so 0x11223344 is stored as 44 33 22 11 whatever the host byte order.
    void u32(std::uint32_t value) {
        u16(static_cast<std::uint16_t>(value & 0xFFFF));
        u16(static_cast<std::uint16_t>(value >> 16));
    }

  private:
    std::vector<std::uint8_t>& bytes_;
};

std::int16_t toPcm16(float sample) {
    // Scaling by 32767 keeps both extremes in range and symmetric: 1.0 gives 32767, -1.0 gives
    // -32767, and 0.5 rounds to 16384.
    const double clamped = std::clamp(static_cast<double>(sample), -1.0, 1.0);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0));
}

}  // namespace

std::vector<std::uint8_t> encodeWav16(const Audio& audio) {
    if (audio.channels < 1 || audio.channels > 2)
        throw std::invalid_argument("WAV needs 1 or 2 channels");
    const auto channels = static_cast<std::uint16_t>(audio.channels);
    const std::uint16_t blockAlign = channels * (kBitsPerSample / 8);
    const auto dataBytes = static_cast<std::uint32_t>(audio.frames() * blockAlign);

    std::vector<std::uint8_t> bytes;
    // The extra 8 covers the "RIFF" tag and its size field, which the RIFF size leaves out.
    bytes.reserve(dataBytes + kHeaderBytesAfterRiffSize + 8);
    LittleEndianWriter out(bytes);
    out.tag("RIFF");
    out.u32(kHeaderBytesAfterRiffSize + dataBytes);
    out.tag("WAVE");
    out.tag("fmt ");
    out.u32(kFmtChunkSize);
    out.u16(kPcmFormat);
    out.u16(channels);
    out.u32(kSampleRate);
    out.u32(kSampleRate * blockAlign);
    out.u16(blockAlign);
    out.u16(kBitsPerSample);
    out.tag("data");
    out.u32(dataBytes);
    const std::size_t samples = audio.frames() * channels;
    for (std::size_t i = 0; i < samples; ++i) {
        out.u16(static_cast<std::uint16_t>(toPcm16(audio.interleaved[i])));
    }
    return bytes;
}

void writeWavFile(const std::filesystem::path& path, const Audio& audio) {
    // Encoding comes before the open, so a bad channel count throws without truncating an existing
    // file.
    const std::vector<std::uint8_t> bytes = encodeWav16(audio);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot write " + path.string());
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("failed writing " + path.string());
}

}  // namespace flipline::sfx
