/*
 * Works out where a finger should land and then queues the touch. AimAt starts from a UI object
 * and AimAtPixel from a point on a screenshot; both return a bottom-left based point, with an
 * error text when a tap there is no use. TapAt does no checks of its own, so callers should look
 * at the error first.
 */
#include "game/driver/ui_tap.h"

#include <cstdio>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/driver/object_paths.h"
#include "game/ui/ui_reach.h"

namespace flipline::driver {

namespace {

// Finger 0: the first finger on a phone, and the mouse on a desktop.
constexpr int kFinger = 0;

// The far edges are outside: on a screen 1920 wide, x = 1919.5 is on it and x = 1920 is not.
bool OnScreen(engine::Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < float(engine::Screen::width()) &&
           p.y < float(engine::Screen::height());
}

// Turns y back to count from the top, so the point in a message reads like those given to
// AimAtPixel.
std::string PointText(engine::Vector2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, float(engine::Screen::height()) - p.y);
    return buf;
}

}  // namespace

TapAim AimAt(const engine::GameObject* g) {
    std::string path = PathOf(g);
    if (!g->activeInHierarchy()) return {{}, path + " is not active"};
    auto* rt = dynamic_cast<const engine::RectTransform*>(g->transform());
    if (!rt) return {{}, path + " is not a UI element; tap a screen point instead"};
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector2 p = engine::RectTransformUtility::ScreenCenter(rt);
    if (!OnScreen(p)) return {p, path + " is off screen, its centre at " + PointText(p)};
    engine::GameObject* top = TopTouchTarget(p);
    // A point with no touch target at all passes; only another target in the way is an error.
    if (top && !TouchWouldReach(g, p))
        return {p, path + " is covered by " + PathOf(top) + " at " + PointText(p)};
    return {p, ""};
}

// On a screen 1080 high, pixel (0, 0) becomes (0.5, 1079.5), while y = 1080 becomes -0.5 and is
// refused.
TapAim AimAtPixel(float x, float y) {
    // The centre of the pixel, turned upside down.
    engine::Vector2 p{x + 0.5f, float(engine::Screen::height()) - y - 0.5f};
    if (!OnScreen(p))
        return {p, "the point is off the " + std::to_string(engine::Screen::width()) + "x" +
                       std::to_string(engine::Screen::height()) + " screen"};
    return {p, ""};
}

// The order matters, and both halves need the same finger and point to make one tap.
void TapAt(engine::Vector2 p) {
    engine::Input::SimulateTouch(kFinger, p, engine::TouchPhase::Began);
    engine::Input::SimulateTouch(kFinger, p, engine::TouchPhase::Ended);
}

}  // namespace flipline::driver
