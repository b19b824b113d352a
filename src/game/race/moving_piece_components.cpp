/*
 * Registers the moving pieces a level may use, each with its fields, clip events, optional check
 * and factory. The check looks at the JSON before anything is built, and the factory then adds the
 * component and copies the fields into it. The name lists serve both as the allowed choices and as
 * the way from a name to an enum value, so the two cannot drift apart. References are stored as
 * path texts, and the factories resolve none of them.
 */
#include "game/race/moving_piece_components.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "game/race/iron_road.h"
#include "game/race/level_schema.h"
#include "game/race/spec_fields.h"
#include "game/race/tween_anim_trigger.h"
#include "game/race/tween_component.h"
#include "game/race/zipline_controller.h"

namespace flipline {

using engine::Component;
using engine::GameObject;
using nlohmann::json;
using spec::Choice;
using spec::Field;
using spec::RefsTo;
using spec::RefTo;

namespace {

// A name's position in the list becomes the enum's value: "scale" is at index 2, so it gives the
// TweenAction with value 2. The lists must therefore keep the order of their enums, and reordering
// either would silently change what levels mean. An unlisted name gives the fallback.
template <class E>
E Named(const std::vector<std::string>& names, const std::string& name, E fallback) {
    auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? fallback : static_cast<E>(at - names.begin());
}

// Manual tweens are left out: nothing in a level would advance them.
const std::vector<std::string>& UpdateNames() {
    static const std::vector<std::string> names = {"Normal", "Late", "Fixed"};
    return names;
}

// A name outside the list, such as "Manual", gives Fixed.
engine::TweenUpdate UpdateNamed(const std::string& name) {
    return Named(UpdateNames(), name, engine::TweenUpdate::Fixed);
}

const std::vector<std::string>& ActionNames() {
    static const std::vector<std::string> names = {"move", "rotate", "scale", "path"};
    return names;
}

const std::vector<std::string>& LoopNames() {
    static const std::vector<std::string> names = {"Restart", "Yoyo", "Incremental"};
    return names;
}

const std::vector<std::string>& PathNames() {
    static const std::vector<std::string> names = {"linear", "catmullrom"};
    return names;
}

// Any registered type that takes the function as a clip event could be the one that hears it.
bool SomeTypeTakes(const std::string& function) {
    // The registry is asked when a level is checked, so the order of registration does not matter:
    // "OnAnimEnd" is found although its type is registered after Tween. All types are searched,
    // not just those on the tween's own object.
    for (const std::string& type : LevelComponents::Types())
        if (const ComponentSpec* s = LevelComponents::Find(type))
            if (std::find(s->clipEvents.begin(), s->clipEvents.end(), function) !=
                s->clipEvents.end())
                return true;
    return false;
}

// Runs after the field kinds have passed, so the numbers and texts are read without testing their
// kind. Only "points" is declared as Any and needs its form checked here. Fail does not return, so
// the lines after each test can rely on it.
void CheckTween(const json& comp, SpecContext& ctx) {
    // The default has to agree with the one in the factory, or an omitted action would be checked
    // as one kind and built as another.
    std::string action = comp.value("action", "move");
    if (action == "path") {
        const json* pts = comp.contains("points") ? &comp["points"] : nullptr;
        if (!pts || !pts->is_array() || pts->empty())
            ctx.Fail("points", "must list the path's points for a path");
        // A single point is enough for a path, and two-number and three-number points may be
        // mixed.
        for (const json& p : *pts)
            if (!IsVecValue(p, 2, 3)) ctx.Fail("points", "must be points [x, y] or [x, y, z]");
    } else {
        // "to" cannot be marked as required in the field list, because a path does without it.
        if (!comp.contains("to"))
            ctx.Fail("to", "is missing (the end value of the " + action + ")");
        if (comp.contains("points")) ctx.Fail("points", "is only for a path");
    }
    // An absent duration is left to the component's own default, and 0 is refused along with
    // negative values.
    if (comp.contains("duration") && comp["duration"].get<double>() <= 0.0)
        ctx.Fail("duration", "must be positive");
    if (comp.contains("delay") && comp["delay"].get<double>() < 0.0)
        ctx.Fail("delay", "must not be negative");
    if (comp.contains("loops")) {
        int loops = comp["loops"].get<int>();
        // So 1 and -1 pass, while 0 and -2 are refused.
        if (loops == 0 || loops < -1) ctx.Fail("loops", "must be at least 1, or -1 for ever");
    }
    if (comp.contains("onComplete") && !SomeTypeTakes(comp["onComplete"].get<std::string>()))
        ctx.Fail("onComplete", "names a function no component takes: '" +
                                   comp["onComplete"].get<std::string>() + "'");
}

void RegisterTween() {
    // The entries follow the member order of ComponentSpec. The two empty lists are the roles and
    // the clip events, so swapping them would still compile.
    LevelComponents::Register(
        {"Tween",
         {Choice("action", ActionNames()), Field("to", FieldKind::Vec3),
          Field("points", FieldKind::Any), Choice("pathType", PathNames()),
          Field("relative", FieldKind::Bool), Field("duration", FieldKind::Number),
          Field("delay", FieldKind::Number), Field("loops", FieldKind::Integer),
          Choice("loopType", LoopNames()), Choice("ease", TweenEaseNames()),
          Choice("updateType", UpdateNames()), Field("autoPlay", FieldKind::Bool),
          Field("onComplete", FieldKind::String)},
         {},
         {},
         CheckTween,
         [](GameObject& g, const json& j) -> Component* {
             FieldReader r(j);
             auto* t = g.AddComponent<TweenComponent>();
             t->action = Named(ActionNames(), r.String("action", "move"), TweenAction::Move);
             // With two numbers z becomes kKeepZ: [3, 1] gives (3, 1, kKeepZ), while [3, 1, 2]
             // sets z to 2. The path points below follow the same rule.
             t->to = r.Vec3("to", {0.0f, 0.0f, kKeepZ});
             // Read raw because FieldReader::Points takes only [x, y] pairs, while a path may also
             // give z.
             if (const json* pts = r.Raw("points"))
                 for (const json& p : *pts)
                     t->path.push_back(VecValue(p, {0.0f, 0.0f, kKeepZ}));
             t->pathType =
                 Named(PathNames(), r.String("pathType", "linear"), engine::PathType::Linear);
             // Passing the member's current value as the fallback keeps the default in the
             // component alone. The named choices have their defaults written out here instead.
             t->relative = r.Bool("relative", t->relative);
             t->duration = r.Number("duration", t->duration);
             t->delay = r.Number("delay", t->delay);
             t->loops = r.Integer("loops", t->loops);
             t->loopType =
                 Named(LoopNames(), r.String("loopType", "Restart"), engine::LoopType::Restart);
             t->ease = TweenEaseNamed(r.String("ease", "OutQuad"));
             t->updateType = UpdateNamed(r.String("updateType", "Fixed"));
             t->autoPlay = r.Bool("autoPlay", t->autoPlay);
             t->onComplete = r.String("onComplete");
             return t;
         }});
}

// Both carriers remember where the bike was only with attachedPlayer, so a carrier without it
// would keep the bike for good.
void CheckCarrier(const json& comp, SpecContext& ctx) {
    spec::NeedsCollider(ctx);
    // An absent attachedPlayer counts as false here, while the factories fall back to the
    // component's own value, so those defaults should stay false as well.
    if (comp.contains("parentAttached") && !comp.value("attachedPlayer", false))
        ctx.Fail("parentAttached", "carries the bike only with attachedPlayer set");
}

void RegisterTweenTrigger() {
    // Listing "OnAnimEnd" as a clip event is what lets a tween name it in onComplete. Without it
    // CheckTween would refuse such a level.
    LevelComponents::Register(
        {"TweenAnimTrigger",
         {Field("addForce", FieldKind::Bool), Field("forceToAdd", FieldKind::Vec2),
          Choice("updateType", UpdateNames()), Field("attachedPlayer", FieldKind::Bool),
          RefTo("parentAttached", ""), Field("forceWhenExit", FieldKind::Bool),
          Field("forceContinue", FieldKind::Bool), Field("forceContinueAdd", FieldKind::Number),
          RefsTo("controllerSticklv19", "ControllerSticklv19"), RefTo("ironRoad", "IronRoad")},
         {},
         {"OnAnimEnd"},
         CheckCarrier,
         [](GameObject& g, const json& j) -> Component* {
             FieldReader r(j);
             auto* t = g.AddComponent<TweenAnimTrigger>();
             t->addForce = r.Bool("addForce", t->addForce);
             t->forceToAdd = r.Vec2("forceToAdd", t->forceToAdd);
             t->updateType = UpdateNamed(r.String("updateType", "Fixed"));
             t->attachedPlayer = r.Bool("attachedPlayer", t->attachedPlayer);
             t->parentAttachedPath = r.String("parentAttached");
             t->forceWhenExit = r.Bool("forceWhenExit", t->forceWhenExit);
             t->forceContinue = r.Bool("forceContinue", t->forceContinue);
             t->forceContinueAdd = r.Number("forceContinueAdd", t->forceContinueAdd);
             // Read with Strings, so a level may give one path as a plain text or several as a
             // list.
             t->stickPaths = r.Strings("controllerSticklv19");
             t->ironRoadPath = r.String("ironRoad");
             return t;
         }});
}

void RegisterIronRoad() {
    // Shares CheckCarrier with TweenAnimTrigger, so a change to that check affects both types.
    LevelComponents::Register(
        {"IronRoad",
         {RefsTo("roadIron", ""), RefsTo("rigid", "Rigidbody2D"),
          Field("attachedPlayer", FieldKind::Bool), RefTo("parentAttached", "")},
         {},
         {},
         CheckCarrier,
         [](GameObject& g, const json& j) -> Component* {
             FieldReader r(j);
             auto* t = g.AddComponent<IronRoad>();
             t->roadIronPaths = r.Strings("roadIron");
             t->rigidPaths = r.Strings("rigid");
             t->attachedPlayer = r.Bool("attachedPlayer", t->attachedPlayer);
             t->parentAttachedPath = r.String("parentAttached");
             return t;
         }});
}

void RegisterZipline() {
    // The nullptr leaves the check an empty std::function, which throws when called, so whoever
    // runs the checks has to test it first. "HideObj" becomes a valid onComplete name for tweens
    // through the clip events.
    LevelComponents::Register({"ZiplineController",
                               {RefTo("right", ""), RefTo("left", ""), RefTo("zipline", "", true)},
                               {},
                               {"HideObj"},
                               nullptr,
                               [](GameObject& g, const json& j) -> Component* {
                                   FieldReader r(j);
                                   auto* z = g.AddComponent<ZiplineController>();
                                   z->rightPath = r.String("right");
                                   z->leftPath = r.String("left");
                                   z->ziplinePath = r.String("zipline");
                                   return z;
                               }});
}

}  // namespace

// Has to run before a level using these types is checked. The calls may stand in any order, since
// none of them looks up another type while registering.
void RegisterMovingPieceComponents() {
    RegisterZipline();
    RegisterIronRoad();
    RegisterTween();
    RegisterTweenTrigger();
}

}  // namespace flipline
