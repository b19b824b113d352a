/*
 * Checks the canvas, camera, pointer and scrolling helpers against positions worked out by hand on
 * a 1920 x 1080 screen. The fixture fixes the screen size first, and the tests then build a scaled
 * canvas and, where needed, a tagged camera. Simulated input and timed scrolling need frames to
 * run before results are read, while canvas sizes are forced up to date at once. A derived fixture
 * adds a scrollable row, and the final test checks the colour helpers for UI graphics in a runtime
 * of its own.
 */
#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "game/core/canvas_scale.h"
#include "game/core/color_extend_components.h"
#include "game/core/helpers.h"
#include "support/runtime_fixture.h"

using namespace flipline;
using engine::Vector2;
using engine::Vector3;

namespace {

class CanvasHelpersTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::Screen::SetSize(1920, 1080);
    }
    // A 1920 x 1080 reference canvas that follows the height, as the game's canvases do.
    engine::CanvasScaler* MakeScaledCanvas() {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        // Kept inactive while the scaler is configured, so that CanvasScale becomes active with
        // the mode and reference resolution already set.
        go->SetActive(false);
        go->AddComponent<engine::Canvas>();
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->setReferenceResolution({1920, 1080});
        scaler->setMatchWidthOrHeight(1.0f);
        go->AddComponent<CanvasScale>();
        go->SetActive(true);
        // Brings the canvas size up to date now, so callers can read it without running a frame.
        engine::Canvas::ForceUpdateCanvases();
        return scaler;
    }
    engine::Camera* MakeCamera() {
        auto* go = engine::GameObject::Create("Main Camera");
        // The tag is what lets Helpers::Camera find this camera. Its position is off the origin,
        // so a conversion that ignored the camera's place would give wrong results.
        go->setTag("MainCamera");
        go->transform()->setPosition({3, 1, -10});
        return go->AddComponent<engine::Camera>();
    }
    // The cast is unchecked: it holds only for components on objects created with a RectTransform.
    static engine::RectTransform* Rt(engine::Component* c) {
        return static_cast<engine::RectTransform*>(c->transform());
    }
};

TEST_F(CanvasHelpersTest, NarrowScreensFollowTheWidthAndWideOnesKeepTheirMatch) {
    struct Case {
        int width, height;
        float match;
        float canvasWidth;  // the reference width stays on screen on narrow screens
    };
    // The turning point is the reference shape, 1920 / 1080. At 1440 x 1080 the match is 0, the
    // scale is 1440 / 1920 = 0.75 and the canvas is 1440 / 0.75 = 1920 wide. At 2560 x 1080 the
    // match stays 1, the scale is 1 and the width is 2560. One pixel less than 1920 already counts
    // as narrow.
    const Case cases[] = {
        {1440, 1080, 0.0f, 1920},  // 4:3
        {800, 600, 0.0f, 1920},   {1919, 1080, 0.0f, 1920},
        {1920, 1080, 1.0f, 1920},  // exactly 16:9
        {2560, 1080, 1.0f, 2560},  // 21:9: wider than the reference, height kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::Screen::SetSize(c.width, c.height);
        engine::CanvasScaler* scaler = MakeScaledCanvas();
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match);
        EXPECT_NEAR(scaler->GetComponent<engine::Canvas>()->size().x, c.canvasWidth, 0.5f);
        // Removes the canvas at once, so that the next case builds a new one for its own screen
        // size.
        engine::Object::DestroyImmediate(scaler->gameObject());
    }
}

TEST_F(CanvasHelpersTest, WorldToCanvasPutsAWorldPointUnderACentredElement) {
    engine::Camera* camera = MakeCamera();
    MakeScaledCanvas();
    auto* canvasRt = Rt(engine::FindObjectOfType<engine::Canvas>());
    struct Case {
        Vector2 viewport;
        Vector2 canvas;
    };
    // Viewport points run from 0 to 1 from the lower left, canvas points from the centre: (0.75 -
    // 0.5) * 1920 = 480 and (0.25 - 0.5) * 1080 = -270.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0, 0}},
        {{0.75f, 0.25f}, {480, -270}},
        {{0.0f, 1.0f}, {-960, 540}},
    };
    for (const Case& c : cases) {
        // The third value is the distance in front of the camera. The point goes out to the world
        // and comes back through the helper, so both directions must agree.
        Vector3 world = camera->ViewportToWorldPoint({c.viewport.x, c.viewport.y, 10.0f});
        Vector2 got = Helpers::WorldToCanvas(canvasRt, world);  // the main camera
        EXPECT_NEAR(got.x, c.canvas.x, 0.05f);
        EXPECT_NEAR(got.y, c.canvas.y, 0.05f);
        Vector2 explicitCamera = Helpers::WorldToCanvas(canvasRt, world, camera);
        EXPECT_NEAR(explicitCamera.x, c.canvas.x, 0.05f);
    }
    EXPECT_EQ(Helpers::Camera(), camera);
}

TEST_F(CanvasHelpersTest, TheCachedCameraIsLookedUpAgainOnceItIsGone) {
    engine::Camera* first = MakeCamera();
    EXPECT_EQ(Helpers::Camera(), first);
    // Destroyed immediately, because the next line expects the cached pointer to be recognised as
    // dead. The empty result must not be cached either, or the second camera would not be found.
    engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Helpers::Camera(), nullptr);
    engine::Camera* second = MakeCamera();
    EXPECT_EQ(Helpers::Camera(), second);
}

TEST_F(CanvasHelpersTest, PointerOverUIIsAnyElementUnderThePointer) {
    engine::CanvasScaler* scaler = MakeScaledCanvas();
    auto* button =
        engine::GameObject::CreateWith<engine::RectTransform>("Button", scaler->transform());
    // With the canvas scale at 1 the button covers x 860 to 1060 and y 490 to 590 around the
    // screen centre.
    Rt(button->AddComponent<engine::Image>())->setSizeDelta({200, 100});
    Frames(1);
    // Simulated input is followed by a frame before the helper is asked, so that the event system
    // has processed the new position.
    engine::Input::SimulateMouseMove({960, 540});
    Frames(1);
    EXPECT_TRUE(Helpers::isOverUI());
    engine::Input::SimulateMouseMove({100, 100});
    Frames(1);
    EXPECT_FALSE(Helpers::isOverUI());
    // The mouse still rests at (100, 100), off the button, so a true result can come only from the
    // touch.
    engine::Input::SimulateTouch(2, {1000, 560}, engine::TouchPhase::Began);
    Frames(1);
    EXPECT_TRUE(Helpers::isOverUI()) << "a touch counts before the mouse";
}

// Builds the scroll row on top of the base fixture, so the base set-up has to run first. The
// members point at scene objects that the tests move and measure.
class BringIntoViewTest : public CanvasHelpersTest {
  protected:
    // A 600-wide viewport at the canvas centre over a 3000-wide row of items 200 apart.
    void SetUp() override {
        CanvasHelpersTest::SetUp();
        engine::CanvasScaler* scaler = MakeScaledCanvas();
        auto* view =
            engine::GameObject::CreateWith<engine::RectTransform>("Viewport", scaler->transform());
        viewport = static_cast<engine::RectTransform*>(view->transform());
        viewport->setSizeDelta({600, 200});
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->setVertical(false);
        auto* contentGo =
            engine::GameObject::CreateWith<engine::RectTransform>("Content", viewport);
        content = static_cast<engine::RectTransform*>(contentGo->transform());
        // With the pivot at its left end, the content's position is that of the row's left edge,
        // and an item's local x is its distance from that edge.
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->setPivot({0, 0.5f});
        content->setSizeDelta({3000, 200});
        content->setAnchoredPosition({-300, 0});  // the row's left end at the viewport's left
        scroll->setContent(content);
        // Item centres run from 100 to 2900; at 180 wide they leave gaps of 20, and the last one
        // ends at 2990, just inside the row.
        for (int i = 0; i < 15; ++i) {
            auto* item = engine::GameObject::CreateWith<engine::RectTransform>("Item", content);
            auto* rt = static_cast<engine::RectTransform*>(item->transform());
            rt->SetAnchors({0, 0.5f}, {0, 0.5f});
            rt->setSizeDelta({180, 180});
            rt->setAnchoredPosition({100.0f + 200.0f * float(i), 0});
            items.push_back(rt);
        }
        Frames(1);
    }
    engine::RectTransform* viewport = nullptr;
    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    std::vector<engine::RectTransform*> items;
};

TEST_F(BringIntoViewTest, AShownListScrollsOverTheDuration) {
    engine::RectTransform* child = items[5];  // local x 1100 in the content
    // Moving the row by the negated sum puts the item on the viewport's centre. With the viewport
    // at local x 0 this is -(0 + 1100) = -1100.
    const float target = -(viewport->localPosition().x + child->localPosition().x);
    Helpers::BringChildIntoView(child, content, viewport, scroll, 0.5f);
    // Six frames are well short of the 0.5 s duration, so the row must be between start and
    // target. The 40 frames after that take it past the end.
    Frames(6);
    float x = content->localPosition().x;
    EXPECT_LT(x, -300.0f);
    EXPECT_GT(x, target);
    Frames(40);
    EXPECT_NEAR(content->localPosition().x, target, 0.5f);
}

TEST_F(BringIntoViewTest, AHiddenListJumpsAndStaysWithinItsRange) {
    content->gameObject()->SetActive(false);
    // No frame runs after the call, so the new position has to be set inside it. Centring item 14
    // would need x = -2900, but the row's right end meets the viewport's right edge at 300 - 3000
    // = -2700.
    Helpers::BringChildIntoView(items[14], content, viewport, scroll, 0.5f);
    // The last item would pull the row past its right end: it stops at the end.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-3f);
    EXPECT_NEAR(content->localPosition().x, 300.0f - 3000.0f, 0.5f);
}

TEST(ColorExtendGraphicTest, GraphicFormsWriteAndReturnTheColour) {
    // This test has no fixture, so it makes the runtime itself. The runtime must be declared first
    // and outlive the objects created below.
    engine::Runtime runtime(testing_support::TestOptions(testing_support::MakeTempDir("color")));
    auto* image = engine::GameObject::CreateWith<engine::RectTransform>("Image")
                      ->AddComponent<engine::Image>();
    engine::Color set = ColorExtend::SetColor(image, engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(image->color(), set);
    engine::Color faded = ColorExtend::SetAlpha(image, 0.25f);
    EXPECT_EQ(faded, engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
    EXPECT_EQ(ColorExtend::GetColor(image), faded);
    // A null graphic is accepted: nothing is written, and the returned colour still carries the
    // requested alpha.
    EXPECT_EQ(ColorExtend::SetAlpha(nullptr, 0.5f).a, 0.5f) << "nothing to write into";
}

}  // namespace
