// Ogg Vorbis clips, encoded here with libvorbisenc so the test owns its input.
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cstdio>

#include "audio_test_support.h"

namespace {

using namespace engine;
using audio_test::AudioTest;

// Encodes interleaved float samples to an .ogg file at quality 0.5.
bool WriteOgg(const std::filesystem::path& path, const std::vector<float>& samples, int channels,
              int rate) {
    std::filesystem::create_directories(path.parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.5f) != 0) {
        std::fclose(f);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_page page;
    ogg_packet packet;
    auto writePage = [&] {
        std::fwrite(page.header, 1, size_t(page.header_len), f);
        std::fwrite(page.body, 1, size_t(page.body_len), f);
    };

    // The three Vorbis headers must open the stream, in this order, before audio packets. Flushing
    // here forces them out now, so that the audio data starts on a page of its own as the format
    // demands.
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page))
        writePage();

    const int frames = int(samples.size()) / channels;
    const int chunk = 1024;
    for (int at = 0;; at += chunk) {
        // Once the samples are used up this gives 0, and that last empty pass is what ends the
        // stream. With 44100 frames there are 43 chunks of 1024, one of 68, then at = 45056 is
        // past the end and n is 0. An empty input goes straight to that last pass.
        const int n = std::clamp(frames - at, 0, chunk);
        if (n > 0) {
            // The encoder takes one array per channel, while the samples come interleaved, so the
            // loop below splits them.
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[size_t(at + i) * size_t(channels) + size_t(c)];
        }
        vorbis_analysis_wrote(&dsp, n);  // 0 marks the end of the stream
        // A write need not yield exactly one block: the encoder buffers input, so a chunk may give
        // none or several. Drain them here before feeding more.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // This hands out a page when enough packets have gathered; what is still held back
                // after the loop is flushed before the file closes.
                while (ogg_stream_pageout(&stream, &page))
                    writePage();
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&stream, &page))
        writePage();
    // Teardown runs in reverse of setup: the block goes before the dsp state it was made from, and
    // the info last because the dsp state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    std::fclose(f);
    return true;
}

class AudioOgg : public AudioTest {};

TEST_F(AudioOgg, VorbisFilesDecodeToTheMixerFormat) {
    struct Case {
        const char* name;
        int channels;
        int rate;
    };
    // One case already at the mixer's rate, one stereo above it and one below it, so that both
    // directions of resampling and both channel counts are covered.
    const Case cases[] = {{"mono44", 1, 44100}, {"stereo48", 2, 48000}, {"mono22", 1, 22050}};
    for (const Case& c : cases) {
        // One second of a 441 Hz tone at half scale on every channel.
        std::vector<float> samples;
        // Passing the rate as the frame count as well is what makes the tone one second long at
        // each rate.
        for (float v : audio_test::Sine(441.0, c.rate, 0.5f, c.rate))
            for (int ch = 0; ch < c.channels; ++ch)
                samples.push_back(v);
        ASSERT_TRUE(
            WriteOgg(std::filesystem::path(assets) / "music" / (std::string(c.name) + ".ogg"),
                     samples, c.channels, c.rate));

        // Loaded by a path relative to the resource root and without the extension; the clip's
        // name is then the last part alone.
        auto clip = AudioClip::Load(std::string("music/") + c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->channels(), c.channels) << c.name;
        EXPECT_EQ(clip->frequency(), audio_test::kRate);
        EXPECT_NEAR(clip->length(), 1.0f, 0.01f) << c.name;
        const auto& d = clip->data();
        const size_t ch = size_t(c.channels);
        float peak = 0.0f;
        int crossings = 0;
        // Leaves out 2000 frames (about 45 ms) at each end, where coding and resampling can
        // disturb the tone. It also keeps f - 1 in range.
        for (size_t f = 2000; f + 2000 < size_t(clip->samples()); ++f) {
            peak = std::max(peak, std::fabs(d[f * ch]));
            if (d[(f - 1) * ch] < 0.0f && d[f * ch] >= 0.0f) ++crossings;
        }
        EXPECT_NEAR(peak, 0.5f, 0.05f) << c.name;
        // At 44100 Hz the period is 100 frames, so 44100 frames less the 4000 skipped hold 401
        // crossings. A clip relabelled without being resampled would miss this: 22050 frames would
        // show about 361 where 180 are expected.
        EXPECT_NEAR(crossings, 441 * (clip->samples() - 4000) / audio_test::kRate, 2) << c.name;
    }
}

}  // namespace
