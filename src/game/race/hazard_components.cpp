/*
 * Fills LevelComponents with hazard, trigger and look types that a level can name. Each entry
 * joins a type name, its fields, an optional check that reports problems through the SpecContext,
 * and a builder that adds the component and copies the JSON values into it. Builders mostly pass
 * the new component's own value as the fallback, so an omitted field keeps the default set in that
 * class. References stay path strings and are not looked up here. RegisterHazardComponents runs
 * the helpers, and none of these types is registered before it is called.
 */
#include "game/race/hazard_components.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/graphics/mesh_filter.h"
#include "game/race/controller_stick_lv19.h"
#include "game/race/keep_bike_anim.h"
#include "game/race/level_schema.h"
#include "game/race/moving_piece_components.h"
#include "game/race/piece_looks.h"
#include "game/race/rotate.h"
#include "game/race/spec_fields.h"
#include "game/race/tnt_controller.h"
#include "game/race/trap_item.h"
#include "game/race/trigger_anim.h"
#include "game/race/trigger_dead.h"
#include "game/race/trigger_force.h"
#include "game/race/trigger_motor.h"
#include "game/race/trigger_offset.h"
#include "game/race/trigger_speed.h"
#include "game/race/trigger_zoom.h"
#include "game/race/tutorial_trigger.h"

namespace flipline {

using engine::Component;
using engine::GameObject;
using nlohmann::json;
using spec::Choice;
using spec::Field;
using spec::NeedsCollider;
using spec::Ranged;
using spec::RefsTo;
using spec::RefTo;

namespace {

// Adapts NeedsCollider to the check signature, so entries whose one precondition is a collider can
// name this function directly. The JSON is ignored because the rule depends on no field.
void CheckCollider(const json&, SpecContext& ctx) {
    NeedsCollider(ctx);
}

// Shared by TriggerSpeed and the camera zones, the same entries that require a forwarder. One
// constant keeps the role text identical in each of them.
constexpr const char* kReceiverRole = "trigger receiver";

// The zones that hear their contacts through a forwarder need one beside them.
void CheckForwarder(const json&, SpecContext& ctx) {
    auto types = ctx.SiblingTypes();
    // The empty first argument of Fail stands where other checks pass a field name, since a
    // missing sibling belongs to no single field.
    if (std::find(types.begin(), types.end(), "TriggerForwarder") == types.end())
        ctx.Fail("", "needs a TriggerForwarder on the same object");
}

// The position of a name is its meaning: the builder casts the index to TutorialID, so this order
// must match that enum and a new name has to go in at the same place in both. The list is built on
// the first call and shared afterwards, so the returned reference stays valid.
const std::vector<std::string>& TutorialNames() {
    static const std::vector<std::string> names = {"None",     "Brake",   "FlipRight",
                                                   "FlipLeft", "Upgrade", "Gas"};
    return names;
}

void RegisterTutorialTrigger() {
    LevelComponents::Register({"TutorialTrigger",
                               {Choice("tutorialID", TutorialNames())},
                               {},
                               {},
                               CheckCollider,
                               [](GameObject& g, const json& j) -> Component* {
                                   auto* t = g.AddComponent<TutorialTrigger>();
                                   const auto& names = TutorialNames();
                                   std::string id = FieldReader(j).String("tutorialID", "None");
                                   // Turns the name into its index: "FlipRight" is third and gives
                                   // 2. A name outside the list gives 0, the slot of "None", where
                                   // casting the end position would give 6, one past the last
                                   // name.
                                   auto at = std::find(names.begin(), names.end(), id);
                                   t->tutorialID = static_cast<TutorialID>(
                                       at == names.end() ? 0 : at - names.begin());
                                   return t;
                               }});
}

void RegisterLook() {
    LevelComponents::Register(
        {"Look",
         {[] {
              // The lambda runs on the spot, to set required on the spec that Choice returns
              // before it enters the list. The other fields of a look each have a fallback in the
              // builder.
              FieldSpec f = Choice("shape", PieceLookShapes());
              f.required = true;
              return f;
          }(),
          Field("size", FieldKind::Vec2), Field("depth", FieldKind::Vec2),
          Field("color", FieldKind::Color), Field("accent", FieldKind::Color),
          // Every tooth, chevron or loop is drawn.
          Ranged(Field("count", FieldKind::Integer), 1, 64), Field("glow", FieldKind::Bool)},
         {},
         {},
         nullptr,
         [](GameObject& g, const json& j) -> Component* {
             FieldReader r(j);
             // The shape has to be read first, because its style supplies the fallbacks below. A
             // level that gives just a shape and a color keeps that shape's own size, depth,
             // accent and count.
             PieceLookStyle s = PieceLookDefaults(r.String("shape", "crate"));
             s.size = r.Vec2("size", s.size);
             // The two depth limits travel as one pair, x for z0 and y for z1. A depth of x -1 and
             // y 2 ends as z0 = -1 and z1 = 2, and omitting the field writes the style's own
             // limits back unchanged.
             engine::Vector2 depth = r.Vec2("depth", {s.z0, s.z1});
             s.z0 = depth.x;
             s.z1 = depth.y;
             s.color = r.Color("color", s.color);
             s.accent = r.Color("accent", s.accent);
             s.count = r.Integer("count", s.count);
             PutPieceLook(g, s, r.Bool("glow", false));
             // Unlike the other builders, this one adds no component itself. It hands back the
             // MeshFilter found on the object, so the lookup has to come after PutPieceLook.
             return g.GetComponent<engine::MeshFilter>();
         }});
}

// Neither type takes fields, so the builders ignore the JSON and the collider is the one
// precondition checked here.
void RegisterDeadly() {
    LevelComponents::Register(
        {"TriggerDead",
         {},
         {},
         {"Explode"},
         CheckCollider,
         [](GameObject& g, const json&) -> Component* { return g.AddComponent<TriggerDead>(); }});
    LevelComponents::Register(
        {"TrapItem",
         {},
         {},
         {"Explode"},
         CheckCollider,
         [](GameObject& g, const json&) -> Component* { return g.AddComponent<TrapItem>(); }});
}

// RefTo and RefsTo carry the component type a path is meant to lead to, and the builder stores
// just the path text. A reference field added here also needs a path member on TNTController to
// receive it.
void RegisterCrate() {
    LevelComponents::Register(
        {"TNTController",
         {RefTo("particleSystem", "ParticleSystem"), RefsTo("items", "Rigidbody2D"),
          RefTo("tntObject", ""), Field("forceAdd", FieldKind::Number),
          Field("addForce", FieldKind::Bool), RefTo("round2D", "Rigidbody2D")},
         {},
         {},
         CheckCollider,
         [](GameObject& g, const json& j) -> Component* {
             FieldReader r(j);
             auto* t = g.AddComponent<TNTController>();
             t->particleSystemPath = r.String("particleSystem");
             t->itemPaths = r.Strings("items");
             t->tntObjectPath = r.String("tntObject");
             t->round2DPath = r.String("round2D");
             t->forceAdd = r.Number("forceAdd", t->forceAdd);
             t->addForce = r.Bool("addForce", t->addForce);
             return t;
         }});
}

// The first two zones require a collider, while TriggerSpeed declares the receiver role and
// requires a forwarder instead. Giving it CheckCollider would let through a level that forgot the
// forwarder.
void RegisterBikeZones() {
    LevelComponents::Register({"TriggerForce",
                               {Field("force", FieldKind::Vec2, true), RefTo("anim", "Animator")},
                               {},
                               {},
                               CheckCollider,
                               [](GameObject& g, const json& j) -> Component* {
                                   auto* t = g.AddComponent<TriggerForce>();
                                   t->Force = FieldReader(j).Vec2("force");
                                   t->animPath = FieldReader(j).String("anim");
                                   return t;
                               }});
    LevelComponents::Register({"TriggerMotor",
                               {Field("motor", FieldKind::Number)},
                               {},
                               {},
                               CheckCollider,
                               [](GameObject& g, const json& j) -> Component* {
                                   auto* t = g.AddComponent<TriggerMotor>();
                                   // The level field is "motor" although the member is spelled
                                   // Mortor. Level files depend on the JSON key alone, so the two
                                   // names can change independently.
                                   t->Mortor = FieldReader(j).Number("motor", t->Mortor);
                                   return t;
                               }});
    LevelComponents::Register(
        {"TriggerSpeed",
         {Field("speedMulti", FieldKind::Number), Field("motorMulti", FieldKind::Number)},
         {kReceiverRole},
         {},
         CheckForwarder,
         [](GameObject& g, const json& j) -> Component* {
             FieldReader r(j);
             auto* t = g.AddComponent<TriggerSpeed>();
             t->SpeedMulti = r.Number("speedMulti", t->SpeedMulti);
             t->MotorMulti = r.Number("motorMulti", t->MotorMulti);
             return t;
         }});
}

// A zone that does not measure its entry distance needs a positive one from the level.
void CheckCameraZone(const json& comp, SpecContext& ctx) {
    CheckForwarder(comp, ctx);
    // An absent maxDistance reads as 0, so once autoDistance is true it fails just like an
    // explicit 0 or -3. With autoDistance false or absent, the distance is not tested.
    if (comp.value("autoDistance", false) && comp.value("maxDistance", 0.0) <= 0.0)
        ctx.Fail("maxDistance", "must be positive when autoDistance is set");
}

// One registration serves both camera zones, which differ in their type name and in one float. The
// member pointer tells the builder which float that is. Zone must also have autoDistance and
// maxDistance members, or the instantiation does not compile.
template <class Zone>
void RegisterCameraZone(const char* type, const char* targetField, float Zone::*target) {
    // The builder is kept after this call returns, so it captures its own copy of the name rather
    // than the caller's pointer.
    std::string field = targetField;
    LevelComponents::Register(
        {type,
         {Field(targetField, FieldKind::Number), Field("autoDistance", FieldKind::Bool),
          Field("maxDistance", FieldKind::Number)},
         {kReceiverRole},
         {},
         CheckCameraZone,
         [field, target](GameObject& g, const json& j) -> Component* {
             FieldReader r(j);
             auto* z = g.AddComponent<Zone>();
             // For TriggerZoom this reads "targetZoom" into z->targetZoom. The member's current
             // value is the fallback here, while the two fields below fall back to a fixed false
             // and 0.
             z->*target = r.Number(field.c_str(), z->*target);
             z->autoDistance = r.Bool("autoDistance", false);
             z->maxDistance = r.Number("maxDistance", 0.0f);
             return z;
         }});
}

void RegisterCameraZones() {
    RegisterCameraZone<TriggerOffset>("TriggerOffset", "targetOffset",
                                      &TriggerOffset::targetOffset);
    RegisterCameraZone<TriggerZoom>("TriggerZoom", "targetZoom", &TriggerZoom::targetZoom);
}

const std::vector<std::string>& StickTypeNames() {
    // In the order of ControllerSticklv19::Obj.
    static const std::vector<std::string> names = {"None", "Lv19", "Lv18", "Lv16", "Lv15"};
    return names;
}

void RegisterSticks() {
    LevelComponents::Register(
        {"ControllerSticklv19",
         {RefTo("rigid", "Rigidbody2D"), Choice("stickType", StickTypeNames())},
         {},
         {},
         [](const json& comp, SpecContext& ctx) {
             // A given path is enough for this check; where it leads is not tested here. Without
             // one, the stick must share its object with a Rigidbody2D.
             if (comp.contains("rigid")) return;
             auto types = ctx.SiblingTypes();
             if (std::find(types.begin(), types.end(), "Rigidbody2D") == types.end())
                 ctx.Fail("rigid", "is missing and there is no Rigidbody2D on the same object");
         },
         [](GameObject& g, const json& j) -> Component* {
             FieldReader r(j);
             auto* s = g.AddComponent<ControllerSticklv19>();
             s->rigidPath = r.String("rigid");
             const auto& names = StickTypeNames();
             auto at = std::find(names.begin(), names.end(), r.String("stickType", "None"));
             // "Lv16" is fourth in the list and gives 3, and an unknown name gives 0, the slot of
             // "None". Inserting a name in the middle shifts the values after it, so Obj must
             // change together with the list.
             s->_type =
                 static_cast<ControllerSticklv19::Obj>(at == names.end() ? 0 : at - names.begin());
             return s;
         }});
}

bool HasSibling(const SpecContext& ctx, const char* type) {
    auto types = ctx.SiblingTypes();
    return std::find(types.begin(), types.end(), type) != types.end();
}

void RegisterAnimatedPieces() {
    LevelComponents::Register(
        {"TriggerAnim",
         {RefTo("anim", "Animator"), Field("delay", FieldKind::Number),
          Field("addForce", FieldKind::Bool), Field("forceToAdd", FieldKind::Vec2),
          RefTo("parentBike", "")},
         {},
         {"OnAnimEnd"},
         [](const json& comp, SpecContext& ctx) {
             NeedsCollider(ctx);
             if (!comp.contains("anim") && !HasSibling(ctx, "Animator"))
                 ctx.Fail("anim", "is missing and there is no Animator on the same object");
             // An absent delay counts as 0 here and passes, and the builder then keeps the
             // component's own default. A delay of 0 is accepted and -0.5 is refused.
             if (comp.value("delay", 0.0) < 0.0) ctx.Fail("delay", "must not be negative");
         },
         [](GameObject& g, const json& j) -> Component* {
             FieldReader r(j);
             auto* t = g.AddComponent<TriggerAnim>();
             t->animPath = r.String("anim");
             t->parentBikePath = r.String("parentBike");
             t->delay = r.Number("delay", t->delay);
             t->addForce = r.Bool("addForce", t->addForce);
             t->ForceToAdd = r.Vec2("forceToAdd");
             return t;
         }});
}

void RegisterHolderAndSpinner() {
    // "OnReleaseBike" is the exact string that KeepBikeAnim::OnClipEvent compares with, and it
    // returns false for other names. A rename has to reach both places and the clips. The collider
    // is needed because the catch begins in OnCollisionEnter2D.
    LevelComponents::Register(
        {"KeepBikeAnim",
         {Field("addForce", FieldKind::Bool), Field("forceToAdd", FieldKind::Vec2)},
         {},
         {"OnReleaseBike"},
         CheckCollider,
         [](GameObject& g, const json& j) -> Component* {
             FieldReader r(j);
             auto* k = g.AddComponent<KeepBikeAnim>();
             k->addForce = r.Bool("addForce", k->addForce);
             k->forceToAdd = r.Vec2("forceToAdd");
             return k;
         }});
    // Rotate has no fields and no precondition, hence the null check.
    LevelComponents::Register(
        {"Rotate", {}, {}, {}, nullptr, [](GameObject& g, const json&) -> Component* {
             return g.AddComponent<Rotate>();
         }});
}

}  // namespace

// The helpers defined above sit in an unnamed namespace, so a new one takes effect only once it is
// called from this file.
void RegisterHazardComponents() {
    RegisterAnimatedPieces();
    RegisterBikeZones();
    RegisterCameraZones();
    RegisterCrate();
    RegisterHolderAndSpinner();
    RegisterDeadly();
    RegisterLook();
    RegisterMovingPieceComponents();
    RegisterSticks();
    RegisterTutorialTrigger();
}

}  // namespace flipline
