/*
 * Lets a driver script ask about one UI object by its path: its text, whether it can be seen,
 * whether it exists, and which texts under it have problems. RegisterUiProbes wraps the first
 * three readers in OnObject, which finds the object and answers with the lookup's error when there
 * is none. "exists" does its own lookup, because there a missing object is an answer and not an
 * error.
 */
#include <cstdio>
#include <string>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/driver/builtin_probes.h"
#include "game/driver/object_paths.h"
#include "game/ui/screen_text_check.h"

namespace flipline::driver {

namespace {

using engine::GameObject;

// Corner first, then size, in whole numbers: a corner at 10,20 and a size of 300 by 40 read "10,20
// 300x40".
std::string RectText(const engine::Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.0f,%.0f %.0fx%.0f", r.xMin(), r.yMin(), r.width, r.height);
    return buf;
}

// The nearest object, from this one up, that is switched off.
const GameObject* SwitchedOff(const GameObject* g) {
    // Follows each object's own switch, not the inherited state, to find the one that hides the
    // rest. Falls back to the object asked about, so the result can go straight to PathOf.
    for (const GameObject* at = g; at;) {
        if (!at->activeSelf()) return at;
        engine::Transform* p = at->transform()->parent();
        at = p ? p->gameObject() : nullptr;
    }
    return g;
}

// The first check that fails supplies the note, so an object both switched off and off screen is
// reported as switched off. Without a RectTransform the active state alone decides.
ProbeReading Visibility(const GameObject* g) {
    if (!g->activeInHierarchy())
        return ProbeReading::Value("false", PathOf(SwitchedOff(g)) + " is switched off");
    auto* rt = dynamic_cast<const engine::RectTransform*>(g->transform());
    if (!rt) return ProbeReading::Value("true");
    // Brings the layout up to date first; the rectangle read below could otherwise be from before
    // the latest change.
    engine::Canvas::ForceUpdateCanvases();
    engine::Rect r = rt->worldRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return ProbeReading::Value("false", "it has no size");
    engine::Rect screen(0, 0, float(engine::Screen::width()), float(engine::Screen::height()));
    if (!r.Overlaps(screen)) return ProbeReading::Value("false", "off screen at " + RectText(r));
    if (engine::CanvasGroup::EffectiveAlpha(g) <= 0.001f)
        return ProbeReading::Value("false", "faded out by a canvas group");
    return ProbeReading::Value("true");
}

ProbeReading TextOf(const GameObject* g) {
    if (auto* t = g->GetComponent<engine::Text>()) return ProbeReading::Value(t->visibleText());
    auto below = g->GetComponentsInChildren<engine::Text>(true);
    // A lone text below is unambiguous, so a button can be named instead of its label. With two or
    // more, the error gives the first one's path as an example.
    if (below.size() == 1) return ProbeReading::Value(below.front()->visibleText());
    if (below.empty()) return ProbeReading::Error(PathOf(g) + " has no text");
    return ProbeReading::Error(PathOf(g) + " has " + std::to_string(below.size()) +
                               " texts below it, e.g. " + PathOf(below[0]->gameObject()) +
                               "; name one");
}

// How many shown texts under the object do not fit or are not from the strings files; the
// note names the first ones.
ProbeReading TextProblems(const GameObject* g) {
    engine::Canvas::ForceUpdateCanvases();
    std::vector<TextProblem> problems = CheckShownTexts(g->transform());
    std::string note;
    // The value counts every problem but the note stops at three: five problems give "5" and three
    // descriptions.
    for (size_t i = 0; i < problems.size() && i < 3; ++i)
        note += (note.empty() ? "" : "; ") + problems[i].Describe();
    return ProbeReading::Value(std::to_string(problems.size()), note);
}

template <class F>
Probe OnObject(F read) {
    // The path is looked up again at each reading, so no object is held between readings, and
    // `read` can rely on a non-null object.
    return [read](const std::string& path) {
        ObjectLookup found = FindObject(path);
        if (!found.object) return ProbeReading::Error(found.error);
        return read(found.object);
    };
}

}  // namespace

void RegisterUiProbes(DriverProbes& probes) {
    probes.Register("text", OnObject(TextOf));
    probes.Register("visible", OnObject(Visibility));
    probes.Register("ui.texts", OnObject(TextProblems));
    // Whether an object is there at all (a panel destroyed when it closed is not).
    probes.Register("exists", [](const std::string& path) {
        ObjectLookup found = FindObject(path);
        if (found.object) return ProbeReading::Value("true");
        // A path that names several objects cannot answer either way.
        if (found.error.rfind("no object", 0) != 0) return ProbeReading::Error(found.error);
        // Reached only when the lookup's error starts with "no object". This ties the probe to
        // FindObject's wording: with other words there, a missing object would be an error here
        // instead of "false".
        return ProbeReading::Value("false", found.error);
    });
}

}  // namespace flipline::driver
