/*
 * Turns sound names and raw samples into shared, decoded clips. Load resolves a name to a file
 * path, looks that path up in the run's cache, and decodes only on a miss; LoadAll lists a folder
 * and sends each accepted file through Load, while Create converts samples from memory and
 * bypasses the cache. The cache itself owns a reference to each clip, so a loaded clip stays in
 * memory until UnloadUnused finds that nobody else holds it.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/audio/detail/clip_decoder.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"

namespace engine {

namespace {

using audio_detail::ClipData;
namespace fs = std::filesystem;

// The clips this run has loaded, by file path (so "audio/coin" and "audio/coin.wav" share).
struct ClipCache {
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
};

ClipCache& Cache() {
    return Runtime::Current().Service<ClipCache>();
}

bool HasAudioExtension(const fs::path& p) {
    auto ext = p.extension().string();
    // Setting bit 0x20 lowercases ASCII letters ('W' 0x57 becomes 'w' 0x77) and leaves '.' (0x2E)
    // alone, as it already has that bit, so "COIN.WAV" matches too.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return c | 0x20; });
    return ext == ".wav" || ext == ".ogg";
}

std::optional<std::string> FindClipFile(const std::string& name) {
    std::error_code ec;
    // An absolute path must name an existing file in full; no extension is tried on it.
    if (fs::path(name).is_absolute()) {
        if (fs::is_regular_file(name, ec)) return name;
        return std::nullopt;
    }
    // Only the two known extensions count, so "coin.v2" goes on to be looked up as "coin.v2.wav",
    // then "coin.v2.ogg".
    if (HasAudioExtension(name))
        if (auto found = Resources::FindFile(name)) return found;
    for (const char* ext : {".wav", ".ogg"})
        if (auto found = Resources::FindFile(name + ext)) return found;
    return std::nullopt;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::shared_ptr<const ClipData> data)
    : name_(std::move(name)), data_(std::move(data)) {}

AudioClip::~AudioClip() = default;

float AudioClip::length() const {
    // Frames count once whatever the channels: 22050 frames at 44100 Hz last 0.5 s, mono or
    // stereo.
    return float(data_->frames) / float(audio_detail::kMixRate);
}
int AudioClip::samples() const {
    return data_->frames;
}
int AudioClip::channels() const {
    return data_->channels;
}
int AudioClip::frequency() const {
    return audio_detail::kMixRate;
}
std::vector<float> AudioClip::data() const {
    // The sound is held in one of two forms: floats are copied as they are, 16-bit samples are
    // converted one by one.
    if (data_->pcm.empty()) return data_->samples;
    std::vector<float> out(data_->pcm.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = audio_detail::SampleValue(data_->pcm[i]);
    return out;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
    auto path = FindClipFile(name);
    if (!path) {
        Debug::LogWarning("[Audio] no sound file for '" + name + "' (looked for .wav and .ogg)");
        return nullptr;
    }
    auto& cache = Cache().clips;
    // The key is the resolved path, not the name asked for. A failed decode is not stored, so the
    // next Load reads the file and warns again.
    if (auto it = cache.find(*path); it != cache.end()) return it->second;
    std::string error;
    auto decoded = audio_detail::DecodeFile(*path, error);
    if (!decoded) {
        Debug::LogWarning("[Audio] cannot read '" + *path + "': " + error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(fs::path(*path).stem().string(),
                                            std::make_shared<ClipData>(std::move(*decoded)));
    cache[*path] = clip;
    return clip;
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadAll(
    const std::string& folder, const std::function<bool(const std::string&)>& wanted) {
    std::vector<std::shared_ptr<AudioClip>> out;
    for (const std::string& file : Resources::ListFiles(folder)) {
        fs::path p(file);
        if (!HasAudioExtension(p)) continue;
        if (wanted && !wanted(p.stem().string())) continue;
        // Rebuilt as folder plus file name, extension kept, so Load resolves it like a direct
        // request and shares its cache entry.
        std::string rel = (fs::path(folder) / p.filename()).generic_string();
        if (auto clip = Load(rel)) out.push_back(std::move(clip));
    }
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a->name() < b->name(); });
    return out;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, std::vector<float> samples,
                                             int channels, int frequency) {
    std::string error;
    auto converted = audio_detail::ConvertSamples(samples, channels, frequency, error);
    if (!converted) {
        Debug::LogWarning("[Audio] cannot make clip '" + name + "': " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, std::make_shared<ClipData>(std::move(*converted)));
}

int AudioClip::UnloadUnused() {
    // A use count of 1 means the cache's own reference is the last. Holding only clipData() does
    // not keep a clip cached, though it keeps the samples alive.
    return static_cast<int>(std::erase_if(
        Cache().clips, [](const auto& entry) { return entry.second.use_count() == 1; }));
}

int AudioClip::cachedCount() {
    return static_cast<int>(Cache().clips.size());
}

}  // namespace engine
