#pragma once
// Screenshots against their reference pictures, with a tolerance: fonts and blending may
// differ by a shade between builds of the libraries. FLIPLINE_UPDATE_REFERENCES=1 writes the
// references instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/graphics_device.h"
#include "engine/render/presentation.h"
#include "engine/render/texture.h"

#ifndef FLIPLINE_TEST_REFERENCE_DIR
#define FLIPLINE_TEST_REFERENCE_DIR "tests/app/reference"
#endif

namespace screenshot_test {

// The pictures are drawn off-screen at the size the references were made at.
inline std::unique_ptr<engine::Presentation> HeadlessPresentation() {
    engine::Presentation::Options o;
    o.device.headless = true;
    o.device.width = 1280;
    o.device.height = 720;
    return std::make_unique<engine::Presentation>(o);
}

struct Difference {
    double meanPerChannel = 0;  // 0..255
    double farPixelShare = 0;   // pixels with a channel off by more than 48
};

inline Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    Difference d;
    size_t pixels = a.size() / 4;
    long far = 0;
    double sum = 0;
    for (size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            int diff = std::abs(int(a[i * 4 + c]) - int(b[i * 4 + c]));
            sum += diff;
            worst = std::max(worst, diff);
        }
        far += worst > 48;
    }
    d.meanPerChannel = sum / (pixels * 3.0);
    d.farPixelShare = double(far) / double(pixels);
    return d;
}

// Compares `shot` (RGBA, w x h) with reference/NAME.png; a differing shot is written into
// `outDir` for a look.
inline void ExpectMatchesReference(const std::vector<uint8_t>& shot, int w, int h,
                                   const std::string& name, const std::string& outDir) {
    std::string reference = std::string(FLIPLINE_TEST_REFERENCE_DIR) + "/" + name + ".png";
    if (const char* update = std::getenv("FLIPLINE_UPDATE_REFERENCES"); update && *update == '1') {
        ASSERT_TRUE(engine::WritePng(reference, w, h, shot));
        GTEST_SKIP() << "reference written to " << reference;
    }
    auto expected = engine::Texture::Load(reference);
    ASSERT_TRUE(expected) << "no reference picture; run with FLIPLINE_UPDATE_REFERENCES=1";
    ASSERT_EQ(expected->width(), w);
    ASSERT_EQ(expected->height(), h);
    Difference d = Compare(shot, expected->pixels());
    EXPECT_LT(d.meanPerChannel, 4.0) << name;
    EXPECT_LT(d.farPixelShare, 0.02) << name;
    if (d.meanPerChannel >= 4.0 || d.farPixelShare >= 0.02) {
        std::string out = outDir + "/" + name + "-actual.png";
        engine::WritePng(out, w, h, shot);
        ADD_FAILURE() << name << " differs (mean " << d.meanPerChannel << ", far "
                      << d.farPixelShare * 100 << "%); it is at " << out;
    }
}

}  // namespace screenshot_test
