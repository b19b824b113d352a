#pragma once
// A fresh engine with a small headless Presentation; frames are read back after the world pass.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/render/presentation.h"
#include "engine/transform.h"
#include "support/runtime_fixture.h"

namespace graphics_test {

using namespace engine;

inline Color PixelOf(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

// Colours match to within `bytes` steps per channel (alpha ignored).
inline ::testing::AssertionResult ColorNear(Color actual, Color expected, int bytes = 3) {
    auto close = [&](float a, float e) {
        return std::abs(int(Color::ToByte(a)) - int(Color::ToByte(e))) <= bytes;
    };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ") expected ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

inline float Brightness(Color c) {
    return c.r + c.g + c.b;
}

// A flat quad facing -z (towards a side-view camera), `size` wide and high, in one colour.
inline MeshPtr QuadMesh(float size = 1.0f, Color c = Color::white()) {
    return std::make_shared<Mesh>(Mesh::Quad({size, size}, {0.5f, 0.5f}, c));
}

inline Material* Unlit(MeshRenderer* r, Color c) {
    Material* m = r->material();
    m->color = c;
    m->lit = false;
    return m;
}

// An object with a MeshFilter and MeshRenderer drawing `mesh` with an unlit colour.
inline MeshRenderer* MeshObject(MeshPtr mesh, Vector3 at, Color c, const char* name = "Mesh") {
    GameObject* g = GameObject::Create(name);
    g->transform()->setPosition(at);
    g->AddComponent<MeshFilter>()->setSharedMesh(std::move(mesh));
    auto* r = g->AddComponent<MeshRenderer>();
    Unlit(r, c);
    return r;
}

class HeadlessTest : public testing_support::RuntimeTest {
  protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 90;
    const Color kBackground = Color::FromBytes(10, 20, 30);

    void SetUp() override {
        RuntimeTest::SetUp();
        // The pixels as rasterised: edge smoothing has tests of its own.
        QualitySettings::setAntiAliasing(0);
        Presentation::Options o;
        o.device.headless = true;
        o.device.width = kWidth;
        o.device.height = kHeight;
        o.clearColor = Color::black();
        presentation = std::make_unique<Presentation>(o);
        ASSERT_TRUE(presentation->ok());
        // Read the frame before it is presented.
        presentation->AddPass(Presentation::kOverlay, [this](GraphicsDevice& d) {
            pixels = d.ReadPixels(&frameWidth, &frameHeight);
        });
    }
    void TearDown() override {
        presentation.reset();
        RuntimeTest::TearDown();
    }

    // A camera at `at` looking down +z that clears to kBackground.
    Camera* MakeCamera(Vector3 at = {0, 0, -10}, float fov = 60.0f) {
        GameObject* g = GameObject::Create("Camera");
        g->transform()->setPosition(at);
        auto* c = g->AddComponent<Camera>();
        c->fieldOfView = fov;
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = kBackground;
        return c;
    }

    void Frame() {
        pixels.clear();
        runtime->RunFrame();
        ASSERT_FALSE(pixels.empty());
    }
    // Pixel from the top-left of the last frame.
    Color Pixel(int x, int y) const { return PixelOf(pixels, frameWidth, x, y); }
    // The pixel under a screen point (pixels from the bottom-left).
    Color PixelAtScreen(Vector3 screen) const {
        int x = std::clamp(static_cast<int>(screen.x), 0, frameWidth - 1);
        int y = std::clamp(frameHeight - 1 - static_cast<int>(screen.y), 0, frameHeight - 1);
        return Pixel(x, y);
    }
    Color PixelAtWorld(const Camera& c, Vector3 world) const {
        return PixelAtScreen(c.WorldToScreenPoint(world));
    }
    Color Centre() const { return Pixel(frameWidth / 2, frameHeight / 2); }

    std::unique_ptr<Presentation> presentation;
    std::vector<uint8_t> pixels;
    int frameWidth = 0, frameHeight = 0;
};

}  // namespace graphics_test
