#pragma once
// A sound, decoded once into the mixer's format (float, 44.1 kHz, mono or stereo) and shared:
// every Load of the same name in a run returns the same clip until UnloadUnused lets it go.
//
//   auto coin = AudioClip::Load("audio/coin");   // audio/coin.wav or audio/coin.ogg
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace audio_detail {
struct ClipData;
}

class AudioClip {
  public:
    // By name under the resource folders, with or without the extension (.wav, then .ogg);
    // an absolute path is read as it is. Null and one warning line when missing or unreadable.
    static std::shared_ptr<AudioClip> Load(const std::string& name);
    // Every .wav and .ogg in a resource folder, by file name (the first root wins on equal names);
    // with `wanted`, only the files whose name (no folder, no extension) it accepts.
    static std::vector<std::shared_ptr<AudioClip>> LoadAll(
        const std::string& folder, const std::function<bool(const std::string&)>& wanted = {});
    // A clip made by code: interleaved samples at `frequency`, converted to the mixer's format.
    // Not cached. Null (and a warning) for a channel count or rate that cannot be converted.
    static std::shared_ptr<AudioClip> Create(const std::string& name, std::vector<float> samples,
                                             int channels, int frequency);
    // Drops cached clips nobody else holds; returns how many went.
    static int UnloadUnused();
    // Clips in this run's cache.
    static int cachedCount();

    explicit AudioClip(std::string name, std::shared_ptr<const audio_detail::ClipData> data);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file name without folder and extension ("coin").
    const std::string& name() const { return name_; }
    // Seconds.
    float length() const;
    // Sample frames (one per channel per tick of the clock).
    int samples() const;
    int channels() const;
    // Rate of the decoded samples: always the mixer's.
    int frequency() const;
    // Interleaved decoded samples, as floats (a copy: files are kept as 16-bit).
    std::vector<float> data() const;

    const std::shared_ptr<const audio_detail::ClipData>& clipData() const { return data_; }

  private:
    std::string name_;
    std::shared_ptr<const audio_detail::ClipData> data_;
};

}  // namespace engine
