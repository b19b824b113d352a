#pragma once
// A fresh runtime with an 800x600 screen and helpers to build canvases and tap them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/render/presentation.h"
#include "engine/ui/detail/ui_system.h"
#include "engine/ui/ui.h"
#include "support/runtime_fixture.h"

namespace ui_test {

using namespace engine;

constexpr float kEps = 1e-3f;

class UiTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::SetSize(800, 600);
    }

    Canvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name);
        auto* c = go->AddComponent<Canvas>();
        c->setSortingOrder(sortingOrder);
        return c;
    }
    static RectTransform* Rt(Component* c) { return dynamic_cast<RectTransform*>(c->transform()); }

    // A centre-anchored element.
    RectTransform* Make(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
        auto* rt = dynamic_cast<RectTransform*>(go->transform());
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return rt;
    }
    Image* MakeImage(const char* name, Transform* parent, Vector2 pos, Vector2 size,
                     Color c = Color::white()) {
        auto* img = Make(name, parent, pos, size)->gameObject()->AddComponent<Image>();
        img->setColor(c);
        return img;
    }
    Button* MakeButton(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
        auto* go = MakeImage(name, parent, pos, size)->gameObject();
        return go->AddComponent<Button>();
    }

    // Screen point of the centre of an element.
    static Vector2 At(Component* c) { return RectTransformUtility::ScreenCenter(Rt(c)); }

    void Down(int finger, Vector2 p) {
        Input::SimulateTouch(finger, p, TouchPhase::Began);
        Frames(1);
    }
    void Move(int finger, Vector2 p) {
        Input::SimulateTouch(finger, p, TouchPhase::Moved);
        Frames(1);
    }
    void Up(int finger, Vector2 p) {
        Input::SimulateTouch(finger, p, TouchPhase::Ended);
        Frames(1);
    }
    void Tap(Vector2 p, int finger = 1) {
        Down(finger, p);
        Up(finger, p);
        Frames(1);
    }
};

// The same with a headless drawing device; `pixels` holds the last frame's picture.
class DrawnUiTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Presentation::Options o;
        o.device.headless = true;
        o.device.width = 800;
        o.device.height = 600;
        o.clearColor = Color::black();
        presentation = std::make_unique<Presentation>(o);
        ASSERT_TRUE(presentation->ok());
        presentation->AddPass(Presentation::kOverlay, [this](GraphicsDevice& d) {
            pixels = d.ReadPixels(&width, &height);
        });
    }
    void TearDown() override {
        // Objects (and their textures) go while the device they were uploaded to still lives.
        runtime.reset();
        presentation.reset();
        UiTest::TearDown();
    }

    // Screen coordinates (origin bottom-left), as the UI uses.
    Color Pixel(int x, int y) const {
        const uint8_t* p = &pixels[(size_t(height - 1 - y) * width + x) * 4];
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
    // Pixels inside a screen rectangle that pass the test.
    template <class Pred>
    int Count(Rect area, Pred pred) const {
        int n = 0;
        for (int y = int(area.yMin()); y < int(area.yMax()); ++y)
            for (int x = int(area.xMin()); x < int(area.xMax()); ++x)
                if (pred(Pixel(x, y))) ++n;
        return n;
    }
    static bool Lit(Color c) { return c.r + c.g + c.b > 0.3f; }

    std::unique_ptr<Presentation> presentation;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

}  // namespace ui_test
