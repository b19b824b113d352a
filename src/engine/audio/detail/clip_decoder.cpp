/*
 * Turns a sound file or raw float samples into a ClipData at kMixRate with one or two channels.
 * DecodeFile picks a decoder from the first four bytes, and both decoders load the whole file and
 * hand its samples to Convert, where SDL changes rate, format and layout. ConvertSamples copies
 * floats that already fit and sends others through Convert too, then turns the 16-bit result back
 * into floats. Failure is an empty optional with the reason in `error`.
 */
#include "engine/audio/detail/clip_decoder.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine::audio_detail {

namespace {

// Any SDL sample format at any rate to 16-bit at the mixer's rate. SDL_AudioCVT rather than an
// audio stream: it converts a whole buffer in one go and keeps the exact length.
std::optional<ClipData> Convert(const void* data, int bytes, SDL_AudioFormat format, int channels,
                                int frequency, std::string& error) {
    // The channel count goes into frameBytes, a divisor below, so zero has to be refused before
    // any arithmetic.
    if (channels < 1 || channels > 8 || frequency <= 0) {
        error = "bad channel count or rate";
        return std::nullopt;
    }
    ClipData clip;
    clip.channels = channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, Uint8(channels), frequency, AUDIO_S16SYS,
                          Uint8(clip.channels), kMixRate) < 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    const int frameBytes = channels * int(SDL_AUDIO_BITSIZE(format) / 8);
    // A trailing partial frame is dropped: 16-bit stereo has 4-byte frames, so 4102 bytes become
    // 4100.
    cvt.len = bytes - bytes % frameBytes;
    if (cvt.len <= 0) return clip;  // an empty clip is valid; it just ends at once
    // SDL converts in place and the data can grow on the way, so the buffer is sized by len_mult
    // for the largest stage, not for the final length.
    std::vector<Uint8> buffer(size_t(cvt.len) * size_t(cvt.len_mult) + sizeof(float));
    std::memcpy(buffer.data(), data, size_t(cvt.len));
    cvt.buf = buffer.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // len_cvt holds a result only after SDL_ConvertAudio has run; without a conversion the input
    // length stands. 4100 bytes of 16-bit stereo give 4100 / 2 / 2 = 1025 frames.
    const int outBytes = cvt.needed ? cvt.len_cvt : cvt.len;
    clip.frames = outBytes / int(sizeof(int16_t)) / clip.channels;
    clip.pcm.resize(size_t(clip.frames) * size_t(clip.channels));
    std::memcpy(clip.pcm.data(), buffer.data(), clip.pcm.size() * sizeof(int16_t));
    return clip;
}

// Same rate and layout: a plain copy keeps samples bit-exact.
std::optional<ClipData> CopyFloats(const float* data, size_t count, int channels) {
    ClipData clip;
    clip.channels = channels;
    // The division rounds down, so an incomplete last frame is left out: 7 floats in 2 channels
    // make 3 frames and 6 are copied.
    clip.frames = static_cast<int>(count / size_t(channels));
    clip.samples.assign(data, data + size_t(clip.frames) * size_t(channels));
    return clip;
}

// Code-made samples at another rate: floats, converted the same way as files.
std::optional<ClipData> ConvertFloats(const std::vector<float>& samples, int channels,
                                      int frequency, std::string& error) {
    auto clip = Convert(samples.data(), int(samples.size() * sizeof(float)), AUDIO_F32SYS, channels,
                        frequency, error);
    if (!clip) return clip;
    clip->samples.resize(clip->pcm.size());
    for (size_t i = 0; i < clip->pcm.size(); ++i)
        clip->samples[i] = SampleValue(clip->pcm[i]);
    // Swapping with an empty vector gives the memory back. pcm must end up empty, because the
    // mixer reads it in preference to samples whenever it holds anything.
    std::vector<int16_t>().swap(clip->pcm);
    return clip;
}

std::optional<ClipData> DecodeWav(const std::string& path, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    auto clip = Convert(buffer, int(length), spec.format, spec.channels, spec.freq, error);
    // Convert has made its own copy, so SDL's buffer is released whether or not that worked.
    SDL_FreeWAV(buffer);
    return clip;
}

std::optional<ClipData> DecodeOgg(const std::string& path, std::string& error) {
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &pcm);
    if (frames < 0 || !pcm) {
        error = "not a readable Ogg Vorbis file";
        return std::nullopt;
    }
    auto clip =
        Convert(pcm, frames * channels * int(sizeof(short)), AUDIO_S16SYS, channels, rate, error);
    std::free(pcm);
    return clip;
}

}  // namespace

std::optional<ClipData> DecodeFile(const std::string& path, std::string& error) {
    char magic[4] = {};
    std::ifstream in(path, std::ios::binary);
    // A file shorter than four bytes fails here as well.
    if (!in || !in.read(magic, 4)) {
        error = "cannot read the file";
        return std::nullopt;
    }
    if (std::memcmp(magic, "OggS", 4) == 0) return DecodeOgg(path, error);
    return DecodeWav(path, error);
}

std::optional<ClipData> ConvertSamples(const std::vector<float>& samples, int channels,
                                       int frequency, std::string& error) {
    if ((channels == 1 || channels == 2) && frequency == kMixRate)
        return CopyFloats(samples.data(), samples.size(), channels);
    return ConvertFloats(samples, channels, frequency, error);
}

}  // namespace engine::audio_detail
