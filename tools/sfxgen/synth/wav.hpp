#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "synth/audio.hpp"

namespace flipline::sfx {

// 16-bit PCM RIFF/WAVE at kSampleRate. Samples beyond [-1, 1] are clamped, never wrapped.
std::vector<std::uint8_t> encodeWav16(const Audio& audio);

// Always rewrites, so the build sees the file as newer than the tool that made it.
void writeWavFile(const std::filesystem::path& path, const Audio& audio);

}  // namespace flipline::sfx
