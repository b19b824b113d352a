#pragma once
// Turns sound files and raw samples into the mixer's format: 16-bit, at the mixer's rate, mono
// or stereo (more channels are mixed down to two).
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/detail/mix_state.h"

namespace engine::audio_detail {

// WAV (any format SDL reads) or Ogg Vorbis, told apart by their first bytes.
std::optional<ClipData> DecodeFile(const std::string& path, std::string& error);

// Interleaved float samples at `frequency` with `channels` channels.
std::optional<ClipData> ConvertSamples(const std::vector<float>& samples, int channels,
                                       int frequency, std::string& error);

}  // namespace engine::audio_detail
