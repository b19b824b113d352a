// A whole frame of a race-like screen: the 2.5D world of about 5,000 triangles under a canvas
// of 200 UI elements (panels, labels, icons, bars), at 1280x720 on the software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_scene.h"
#include "engine/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/render/presentation.h"
#include "engine/runtime.h"
#include "engine/ui/ui.h"

using namespace engine;

namespace {

// Anchors and pivot all sit at the top left, so pos runs from the parent's top-left corner to the
// element's own, and a negative y moves it down.
RectTransform* Element(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(
        GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->SetAnchors({0, 1}, {0, 1});
    rt->setPivot({0, 1});
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return rt;
}

// 50 cards of four elements each: a sliced panel, an icon, a label and a fill bar.
int BuildCanvas() {
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // At 1280x720 both axes shrink by 2/3, so a card 176 units wide covers about 117 pixels.
    scaler->setReferenceResolution({1920, 1080});
    ShapeStyle panelStyle;
    panelStyle.fill = Color(0.1f, 0.12f, 0.2f, 0.8f);
    SpritePtr panel = SpritePainter::RoundedRect(60, 60, 18, panelStyle);
    ShapeStyle starStyle;
    starStyle.fill = Color::FromHex(0xffd23f);
    // One star and one panel sprite serve all the cards, so painting them is not repeated per
    // card.
    SpritePtr star = SpritePainter::Star(48, 5, 0.45f, 0, starStyle);
    int elements = 0;
    for (int i = 0; i < 50; ++i) {
        // Ten cards to a row: card 23 is column 3, row 2, at x = 20 + 3 * 188 = 584 and y = -20 -
        // 2 * 150 = -320. The last card ends at x = 1888, inside the reference width.
        float x = 20.0f + (i % 10) * 188.0f, y = -20.0f - (i / 10) * 150.0f;
        auto* card = Element("Card", root->transform(), {x, y}, {176, 136});
        auto* bg = card->gameObject()->AddComponent<Image>();
        bg->setSprite(panel);
        bg->setType(Image::Type::Sliced);
        Element("Icon", card, {10, -10}, {48, 48})
            ->gameObject()
            ->AddComponent<Image>()
            ->setSprite(star);
        auto* label =
            Element("Label", card, {64, -10}, {104, 48})->gameObject()->AddComponent<Text>();
        label->setText("Lv " + std::to_string(i + 1));
        label->setFontSize(30);
        auto* bar = Element("Bar", card, {10, -96}, {156, 24})->gameObject()->AddComponent<Image>();
        bar->setColor(Color::FromHex(0x2ecc71));
        bar->setType(Image::Type::Filled);
        // Fill grows from 0.2 on the first card to 0.935 on the last, so the bars differ in
        // length.
        bar->setFillAmount(0.2f + 0.015f * i);
        elements += 4;
    }
    return elements;
}

void BM_WorldAndUiFrame(benchmark::State& state) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    RuntimeOptions o;
    o.deterministic = true;
    o.randomSeed = 42;
    o.logToFile = false;
    o.logToStderr = false;
    o.dataDir = (std::filesystem::temp_directory_path() / "flipline-bench-ui").string();
    auto runtime = std::make_unique<Runtime>(o);
    Presentation::Options p;
    p.device.headless = true;
    p.device.width = 1280;
    p.device.height = 720;
    auto presentation = std::make_unique<Presentation>(p);
    // The scene and canvas need a running engine, so they come after the runtime and presentation.
    Camera* camera = bench_graphics::BuildScene({});
    int elements = BuildCanvas();
    // Five untimed frames keep first-frame work out of the result.
    runtime->RunFrames(5);
    Transform* eye = camera->transform();
    Vector3 start = eye->position();
    int frame = 0;
    for (auto _ : state) {
        // The offset is taken from the start position, so no error builds up. It reaches 599 *
        // 0.05 = 29.95 units, then jumps back to zero at frame 600.
        eye->setPosition(start + Vector3((frame++ % 600) * 0.05f, 0, 0));
        runtime->RunFrame();
    }
    // These are the figures of the last frame, not a mean, and are read before the presentation
    // goes.
    RenderStats s = Graphics::lastFrameStats();
    state.counters["world_tris"] = s.trianglesSubmitted;
    state.counters["ui_elements"] = elements;
    presentation.reset();
    runtime.reset();
}
BENCHMARK(BM_WorldAndUiFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
