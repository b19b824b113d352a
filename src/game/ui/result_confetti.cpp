/*
 * Simulates a shower of paper flakes from a fixed pool that is built once and reused. Play resets
 * the clock and has Launch give each flake a new random start, delay and colour; Update then
 * activates a flake when its delay is over, moves it, and retires it below the layer. flakes_ and
 * state_ run in parallel, so index i means the same flake in both.
 */
#include "game/ui/result_confetti.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/time.h"
#include "engine/ui/ui.h"
#include "game/ui/ui_kit.h"

namespace flipline {

namespace {

using engine::Color;
using engine::Vector2;

// Launch picks from this table with a literal 6, which must change along with the number of
// colours.
const Color kColours[] = {Color::FromHex(0xFF4F8Bu), Color::FromHex(0xFFD23Fu),
                          Color::FromHex(0x3FD2FFu), Color::FromHex(0x5FE07Au),
                          Color::FromHex(0xFF8A1Fu), Color::FromHex(0xB57CFFu)};
constexpr Vector2 kFlakeSize{32, 20};
constexpr float kGravity = 520.0f;   // canvas units per second squared
// A flake starting at rest gets here in 420 / 520, about 0.8 seconds.
constexpr float kTopSpeed = 420.0f;  // air holds paper back
constexpr float kFlutter = 1.4f;     // turns per second

}  // namespace

void ResultConfetti::Awake() {
    random_ = std::make_unique<engine::SeededRandom>(0xC0FE77u);
}

// Keeps the top 24 bits, which a float holds exactly, and divides by 2^24. The result runs from 0
// to just under 1 and never reaches 1.
float ResultConfetti::Unit() {
    return static_cast<float>(random_->NextU64() >> 40) / static_cast<float>(1u << 24);
}

void ResultConfetti::Play() {
    // Play may come before the component has woken, and Launch needs the generator.
    if (!random_) Awake();
    clock_ = 0.0f;
    for (size_t i = 0; i < flakes_.size(); ++i)
        Launch(i);
}

void ResultConfetti::Launch(size_t i) {
    engine::RectTransform* rt = static_cast<engine::RectTransform*>(transform());
    engine::Rect area = rt->rect();
    Flake& f = state_[i];
    f.done = false;
    f.delay = Unit() * kShowerSeconds;
    f.phase = Unit();
    f.spin = (Unit() - 0.5f) * 360.0f;
    // Sideways speed lies between -80 and 80, and the downward start between 0 and 120 units per
    // second.
    f.velocity = {(Unit() - 0.5f) * 160.0f, -Unit() * 120.0f};
    engine::RectTransform* flake = flakes_[i];
    // Starts 40 units above the top edge, measured from the centre: y is 580 on a layer 1080 high.
    // That hides a 32 x 20 flake at any angle.
    flake->setAnchoredPosition({(Unit() - 0.5f) * area.width, area.height * 0.5f + 40.0f});
    flake->gameObject()->GetComponent<engine::Image>()->setColor(
        kColours[static_cast<size_t>(Unit() * 6.0f) % 6]);
    // Stays hidden until Update finds its delay over.
    flake->gameObject()->SetActive(false);
}

// Flakes still waiting out their delay and those already fallen are inactive, so neither count.
int ResultConfetti::falling() const {
    int n = 0;
    for (engine::RectTransform* f : flakes_)
        n += f->gameObject()->activeSelf();
    return n;
}

void ResultConfetti::Update() {
    float dt = engine::Time::unscaledDeltaTime();
    clock_ += dt;
    float bottom = -static_cast<engine::RectTransform*>(transform())->rect().height * 0.5f - 40.0f;
    for (size_t i = 0; i < flakes_.size(); ++i) {
        Flake& f = state_[i];
        // done starts as true, so nothing moves before the first Play.
        if (f.done) continue;
        engine::RectTransform* flake = flakes_[i];
        if (clock_ < f.delay) continue;
        flake->gameObject()->SetActive(true);
        f.velocity.y = std::max(f.velocity.y - kGravity * dt, -kTopSpeed);
        f.phase += kFlutter * dt;
        // A sideways speed, not an offset: a phase of 0.25 turns gives the full 60 units per
        // second.
        float sway = std::sin(f.phase * 2.0f * engine::Mathf::PI) * 60.0f;
        Vector2 at = flake->anchoredPosition() + Vector2{f.velocity.x + sway, f.velocity.y} * dt;
        flake->setAnchoredPosition(at);
        // A flake turning edge-on narrows.
        float face = std::max(0.15f, std::fabs(std::cos(f.phase * 2.0f * engine::Mathf::PI)));
        // The floor of 0.15 keeps an edge-on flake visible, 4.8 units wide instead of 0.
        flake->setLocalScale({face, 1.0f, 1.0f});
        engine::Vector3 euler = flake->localEulerAngles();
        flake->setLocalEulerAngles({0.0f, 0.0f, euler.z + f.spin * dt});
        if (at.y < bottom) {
            f.done = true;
            flake->gameObject()->SetActive(false);
        }
    }
}

ResultConfetti* MakeResultConfetti(engine::RectTransform* panel) {
    engine::RectTransform* layer = ui_kit::Fill("Confetti", panel);
    layer->SetSiblingIndex(1);
    layer->gameObject()->SetActive(false);
    auto* confetti = layer->gameObject()->AddComponent<ResultConfetti>();
    engine::ShapeStyle paper;
    paper.fill = Color::white();
    // One white sprite serves all the flakes, so each image's colour shows unaltered.
    engine::SpritePtr sprite =
        engine::SpritePainter::RoundedRect(kFlakeSize.x, kFlakeSize.y, 3.0f, paper);
    for (int i = 0; i < ResultConfetti::kFlakes; ++i) {
        engine::RectTransform* flake = ui_kit::Box("Flake", layer, {}, kFlakeSize);
        auto* image = flake->gameObject()->AddComponent<engine::Image>();
        image->setSprite(sprite);
        image->setRaycastTarget(false);
        flake->gameObject()->SetActive(false);
        confetti->flakes_.push_back(flake);
    }
    // Must match flakes_ in size, because Play and Update index both with the same i.
    confetti->state_.resize(confetti->flakes_.size());
    layer->gameObject()->SetActive(true);
    return confetti;
}

}  // namespace flipline
