/*
 * Makes the component names used in a level's JSON, such as Rigidbody2D, Terrain or CheckPoint,
 * known to LevelComponents. RegisterRaceComponents runs one registrar per group, and each entry
 * registered here joins a field list, an optional check and a builder. A check looks at the JSON
 * and at the sibling component types and reports through SpecContext::Fail. A builder reads the
 * same JSON through FieldReader, fills the gaps with defaults and adds the real components to a
 * GameObject. Builders lean on what the checks refuse, so a check has to run before its builder.
 */
#include "game/race/race_components.h"

#include <algorithm>
#include <set>

#include "bike/trigger_forwarder.h"
#include "engine/game_object.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/runtime.h"
#include "game/race/check_point.h"
#include "game/race/finish_point.h"
#include "game/race/hazard_components.h"
#include "game/race/level.h"
#include "game/race/level_animator.h"
#include "game/race/level_schema.h"
#include "game/race/level_visuals.h"
#include "game/race/spec_fields.h"
#include "game/race/start_point.h"
#include "game/race/terrain_piece.h"
#include "terrain/terrain_generator.h"

namespace flipline {

using engine::Component;
using engine::GameObject;
using nlohmann::json;
using spec::Ranged;

namespace {

// Kept as a service of the engine runtime by RegisterRaceComponents, so the mark belongs to a
// runtime and not to the whole process.
struct Registered {
    bool done = false;
};

// The field builders below all start from here, so a field is optional unless the caller says
// otherwise. An optional field needs a fallback in the builder that reads it.
FieldSpec F(std::string name, FieldKind kind, bool required = false) {
    FieldSpec f;
    f.name = std::move(name);
    f.kind = kind;
    f.required = required;
    return f;
}
// Takes no required flag, so a field made this way is optional and its builder names the choice
// used when it is absent, as "Dynamic" is for bodyType. The list here and the comparisons in the
// builder are separate texts: a choice added only here falls through to the builder's last case.
FieldSpec Choice(std::string name, std::vector<std::string> choices) {
    FieldSpec f = F(std::move(name), FieldKind::Enum);
    f.choices = std::move(choices);
    return f;
}
// The target is the component type the reference is meant to lead to, for example "Rigidbody2D"
// for the start point's objectToMove.
FieldSpec RefTo(std::string name, std::string target, bool required = false) {
    FieldSpec f = F(std::move(name), FieldKind::Ref, required);
    f.target = std::move(target);
    return f;
}
// The list form of RefTo, without a required flag; StartPoint reads such a field with Strings and
// keeps the paths.
FieldSpec RefsTo(std::string name, std::string target) {
    FieldSpec f = F(std::move(name), FieldKind::RefList);
    f.target = std::move(target);
    return f;
}

// Both sides of the trigger pairing use this one constant: CheckPoint and FinishPoint carry it as
// a role, and the check of TriggerForwarder searches its siblings for it. A new piece that listens
// to triggers has to carry it too, or a forwarder beside it is refused when no other receiver is
// there.
constexpr const char* kReceiverRole = "trigger receiver";

// The trigger pieces (checkpoint, finish) hear their contacts through a forwarder beside them.
void NeedsForwarder(const json&, SpecContext& ctx) {
    // The mirror of the check in the TriggerForwarder entry: that one refuses a forwarder without
    // a receiver, this one a receiver without a forwarder. Either half alone would load and then
    // do nothing when the bike touches it.
    auto types = ctx.SiblingTypes();
    if (std::find(types.begin(), types.end(), "TriggerForwarder") == types.end())
        ctx.Fail("", "needs a TriggerForwarder on the same object");
}

// ---- Engine components ----

engine::PhysicsMaterial2D Material(const FieldReader& r) {
    // Shared by the three collider entries through ApplyColliderFields. Solid props do not come
    // through here; they set their own material, with a default friction of 0.8 instead of 0.4.
    return {r.Number("friction", 0.4f), r.Number("bounciness", 0.0f)};
}

// Reads exactly the fields that ColliderFields declares, with friction and bounciness read inside
// Material. The two functions are kept in step by hand, so a field added to one belongs in the
// other as well.
void ApplyColliderFields(engine::Collider2D* c, const FieldReader& r) {
    c->setOffset(r.Vec2("offset", {}));
    c->setIsTrigger(r.Bool("isTrigger", false));
    c->setDensity(r.Number("density", 1.0f));
    c->setMaterial(Material(r));
}

// Takes the list by value and appends to it, so a collider's own fields come first and the five
// common ones follow. The box entry, for instance, ends up with size plus five, six fields in all.
std::vector<FieldSpec> ColliderFields(std::vector<FieldSpec> own) {
    for (auto f : {F("offset", FieldKind::Vec2), F("isTrigger", FieldKind::Bool),
                   F("density", FieldKind::Number), F("friction", FieldKind::Number),
                   F("bounciness", FieldKind::Number)})
        own.push_back(f);
    return own;
}

// The entries are filled by position: name, fields, roles, clip events, check, builder. Roles and
// clip events are both brace lists and mostly empty here, so a name put in the wrong pair still
// compiles but is then searched for in the wrong place.
void RegisterPhysics() {
    LevelComponents::Register(
        {"Rigidbody2D",
         {Choice("bodyType", {"Dynamic", "Kinematic", "Static"}), F("mass", FieldKind::Number),
          F("gravityScale", FieldKind::Number), F("freezeRotation", FieldKind::Bool),
          F("linearDrag", FieldKind::Number), F("angularDrag", FieldKind::Number),
          F("continuous", FieldKind::Bool)},
         {},
         {},
         nullptr,
         [](GameObject& g, const json& j) -> Component* {
             FieldReader r(j);
             auto* rb = g.AddComponent<engine::Rigidbody2D>();
             std::string type = r.String("bodyType", "Dynamic");
             // Dynamic is the last case, so it covers both the default and any text other than the
             // two compared here.
             rb->setBodyType(type == "Static"      ? engine::RigidbodyType2D::Static
                             : type == "Kinematic" ? engine::RigidbodyType2D::Kinematic
                                                   : engine::RigidbodyType2D::Dynamic);
             // Mass is set only when the level gives one; otherwise the body keeps whatever mass
             // it has from its own setup. The 1.0 is therefore never used, unlike the defaults on
             // the lines below, which are written to the body every time.
             if (r.Has("mass")) rb->setMass(r.Number("mass", 1.0f));
             rb->setGravityScale(r.Number("gravityScale", 1.0f));
             rb->setFreezeRotation(r.Bool("freezeRotation", false));
             rb->setDrag(r.Number("linearDrag", 0.0f));
             rb->setAngularDrag(r.Number("angularDrag", 0.05f));
             // There is no else branch: "continuous": false and a missing field both leave the
             // detection mode as the new body has it.
             if (r.Bool("continuous", false))
                 rb->setCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
             return rb;
         }});
    // Each collider entry follows the same pattern: declare its own shape field through
    // ColliderFields, set that shape in the builder, then leave offset, trigger, density and
    // material to ApplyColliderFields.
    LevelComponents::Register({"BoxCollider2D",
                               ColliderFields({F("size", FieldKind::Vec2)}),
                               {},
                               {},
                               nullptr,
                               [](GameObject& g, const json& j) -> Component* {
                                   FieldReader r(j);
                                   auto* c = g.AddComponent<engine::BoxCollider2D>();
                                   c->setSize(r.Vec2("size", {1.0f, 1.0f}));
                                   ApplyColliderFields(c, r);
                                   return c;
                               }});
    LevelComponents::Register({"CircleCollider2D",
                               ColliderFields({F("radius", FieldKind::Number)}),
                               {},
                               {},
                               nullptr,
                               [](GameObject& g, const json& j) -> Component* {
                                   FieldReader r(j);
                                   auto* c = g.AddComponent<engine::CircleCollider2D>();
                                   c->setRadius(r.Number("radius", 0.5f));
                                   ApplyColliderFields(c, r);
                                   return c;
                               }});
    // The points are the only required collider field, since a polygon has no sensible default
    // shape, whereas a box falls back to 1 by 1 and a circle to a radius of 0.5. The outline goes
    // in as path 0, the collider's single path.
    LevelComponents::Register({"PolygonCollider2D",
                               ColliderFields({F("points", FieldKind::Points, true)}),
                               {},
                               {},
                               nullptr,
                               [](GameObject& g, const json& j) -> Component* {
                                   FieldReader r(j);
                                   auto* c = g.AddComponent<engine::PolygonCollider2D>();
                                   c->SetPath(0, r.Points("points"));
                                   ApplyColliderFields(c, r);
                                   return c;
                               }});
    LevelComponents::Register(
        {"TriggerForwarder",
         {F("layers", FieldKind::Layers), F("tags", FieldKind::Strings)},
         {},
         {},
         [](const json&, SpecContext& ctx) {
             // Sibling types are looked up when the check runs, not when this entry is registered.
             // That is why CheckPoint and FinishPoint count as receivers although
             // RegisterRacePieces adds them after this. Names that Find does not know are passed
             // over, and one receiver among the siblings is enough.
             bool receiver = false;
             for (const std::string& t : ctx.SiblingTypes())
                 if (const ComponentSpec* s = LevelComponents::Find(t))
                     receiver = receiver || std::find(s->roles.begin(), s->roles.end(),
                                                      kReceiverRole) != s->roles.end();
             if (!receiver) ctx.Fail("", "has no trigger receiver on its object to pass to");
         },
         [](GameObject& g, const json& j) -> Component* {
             FieldReader r(j);
             auto* f = g.AddComponent<bike::TriggerForwarder>();
             // As a layer mask, -1 has every bit set, so a forwarder with no "layers" field lets
             // through contacts from all layers.
             f->layerMask = r.Layers("layers", -1);
             f->tags = r.Strings("tags");
             return f;
         }});
}

// ---- Effects ----

engine::ParticleSettings ParticlePreset(const std::string& preset) {
    // Each branch changes only what differs from the engine's default settings, so a value a
    // branch leaves out is the engine's and not that of another preset. The level's own fields are
    // laid over the result in RegisterEffects.
    engine::ParticleSettings s;
    s.playOnAwake = false;
    if (preset == "confetti") {
        s.looping = false;
        s.duration = 2.0f;
        s.rateOverTime = 30.0f;
        // The burst comes on top of the steady rate: 90 at the start plus 30 a second over 2
        // seconds makes about 150 pieces in one play.
        s.bursts = {{0.0f, 90}};
        s.startLifetime = {1.4f, 2.4f};
        s.startSpeed = {4.0f, 9.0f};
        s.startSize = {0.08f, 0.16f};
        s.spreadAngle = 70.0f;
        s.gravityModifier = 0.35f;
        s.drag = 0.8f;
        s.shape = engine::ParticleShape::Square;
    } else if (preset == "sparks") {
        s.looping = false;
        s.duration = 0.5f;
        // With a rate of zero the burst is the only source, so one play gives 40 sparks. Leaving
        // the rate out would bring in the engine's default emission.
        s.rateOverTime = 0.0f;
        s.bursts = {{0.0f, 40}};
        s.startLifetime = {0.3f, 0.7f};
        s.startSpeed = {2.0f, 5.0f};
        s.startSize = {0.05f, 0.12f};
        s.spreadAngle = 120.0f;
        s.gravityModifier = 0.6f;
        // Additive blending makes overlapping sparks brighten one another. The other presets keep
        // the default blend.
        s.blend = engine::BlendMode::Additive;
    } else if (preset == "explosion") {
        // A fireball: a hot burst that cools to smoke as it spreads and climbs.
        s.looping = false;
        s.duration = 0.6f;
        s.rateOverTime = 0.0f;
        // Two bursts, 40 at once and 20 more 0.06 seconds later, so 60 particles that do not all
        // leave in the same frame.
        s.bursts = {{0.0f, 40}, {0.06f, 20}};
        s.startLifetime = {0.4f, 1.0f};
        s.startSpeed = {2.0f, 7.0f};
        s.startSize = {0.18f, 0.45f};
        // A factor on the start size over the particle's life: the largest particle starts at 0.45
        // and ends near 0.45 * 2.6 = 1.17.
        s.sizeOverLifetime = {1.0f, 2.6f};
        s.spreadAngle = 360.0f;
        // Negative gravity pushes the particles upwards, while the strong drag below quickly takes
        // the speed out of the burst.
        s.gravityModifier = -0.2f;
        s.drag = 2.5f;
        s.startColor = engine::Color::FromHex(0xFFB238u);
        s.endColor = engine::Color(0.3f, 0.27f, 0.25f, 0.0f);
    } else if (preset == "smoke") {
        s.looping = false;
        s.duration = 0.8f;
        // Smoke has no burst of its own: 25 a second for 0.8 seconds gives about 20 puffs, spread
        // over the whole duration.
        s.rateOverTime = 25.0f;
        s.startLifetime = {0.8f, 1.4f};
        s.startSpeed = {0.4f, 1.2f};
        s.startSize = {0.3f, 0.6f};
        s.sizeOverLifetime = {1.0f, 2.2f};
        s.spreadAngle = 60.0f;
        s.gravityModifier = -0.05f;
    } else {  // dust
        // This last branch serves "dust", the default preset, and would also take any name the
        // branches above do not know. A new preset needs both a branch here and its name in the
        // Choice list of RegisterEffects.
        s.looping = false;
        s.duration = 0.4f;
        s.rateOverTime = 0.0f;
        s.bursts = {{0.0f, 24}};
        s.startLifetime = {0.4f, 0.9f};
        s.startSpeed = {1.0f, 3.0f};
        s.startSize = {0.1f, 0.25f};
        s.spreadAngle = 160.0f;
        s.gravityModifier = 0.3f;
        s.drag = 1.2f;
        s.sizeOverLifetime = {1.0f, 1.8f};
    }
    return s;
}

// A palette: colours, each "#RRGGBB" or [r, g, b].
void CheckPalette(const json& comp, SpecContext& ctx) {
    // The field is declared as Any, so its shape is checked nowhere but here. Having no palette is
    // fine, but an empty list is refused.
    if (!comp.contains("palette")) return;
    const json& palette = comp["palette"];
    if (!palette.is_array() || palette.empty() || palette.size() > 16)
        ctx.Fail("palette", "must be a list of 1 to 16 colours");
    // The builder turns each entry into a colour with ColorValue and does no checking of its own,
    // so every entry has to pass here.
    for (const json& c : palette)
        if (!IsColorValue(c)) ctx.Fail("palette", "holds something that is not a colour");
}

// A seed of the system's own from where it sits in the level, so two systems never fly alike
// and the level's effects never draw from the game's randomness.
uint64_t EffectSeed(const GameObject& g) {
    // The seed comes from the names on the way from the object up to the root and from nothing
    // else. It is therefore the same on every run, which keeps effects repeatable, but renaming an
    // object or one of its parents, or moving it under another parent, changes how its particles
    // fly.
    uint64_t h = 1469598103934665603ull;
    // Each character is mixed in by xor and then a multiply, so the order of the characters
    // counts. The cast to unsigned char gives bytes above 127 the same value on platforms where
    // char is signed and where it is not.
    for (const engine::Transform* t = g.transform(); t; t = t->parent())
        for (char c : t->gameObject()->name())
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// The builder works in layers: engine defaults, then the preset, then the fields given in the
// level. Most fields pass the preset's value as their fallback, so a missing field leaves the
// preset as it was.
void RegisterEffects() {
    LevelComponents::Register(
        {"ParticleSystem",
         {Choice("preset", {"confetti", "sparks", "dust", "smoke", "explosion"}),
          F("color", FieldKind::Color), F("endColor", FieldKind::Color),
          F("palette", FieldKind::Any), Ranged(F("flutter", FieldKind::Number), 0, 10),
          F("playOnAwake", FieldKind::Bool), F("looping", FieldKind::Bool),
          Ranged(F("rate", FieldKind::Number), 0, 1000),
          Ranged(F("burst", FieldKind::Integer), 0, 1000), F("size", FieldKind::Number),
          F("speed", FieldKind::Number), F("direction", FieldKind::Vec3),
          Ranged(F("spread", FieldKind::Number), 0, 360),
          Ranged(F("radius", FieldKind::Number), 0, 20),
          Ranged(F("gravity", FieldKind::Number), -5, 5),
          Ranged(F("lifetime", FieldKind::Number), 0.05, 10)},
         {},
         {},
         CheckPalette,
         [](GameObject& g, const json& j) -> Component* {
             FieldReader r(j);
             auto* ps = g.AddComponent<engine::ParticleSystem>();
             // Gives the system a random source of its own, so playing an effect takes no numbers
             // from a shared sequence that gameplay may depend on.
             ps->UseOwnRandom(EffectSeed(g));
             engine::ParticleSettings s = ParticlePreset(r.String("preset", "dust"));
             s.startColor = r.Color("color", s.startColor);
             s.endColor = r.Color("endColor", s.startColor.WithAlpha(0.0f));
             if (j.contains("palette"))
                 for (const json& c : j["palette"])
                     s.palette.push_back(ColorValue(c));
             // The limits such as 0 to 10 for flutter are declared with Ranged in the field list;
             // the builder itself does not clamp.
             s.flutter = r.Number("flutter", s.flutter);
             // The fallback is a plain false, so an effect waits to be started unless the level
             // asks for it. The Animator entry does the opposite and plays by default.
             s.playOnAwake = r.Bool("playOnAwake", false);
             s.looping = r.Bool("looping", s.looping);
             s.rateOverTime = r.Number("rate", s.rateOverTime);
             // A given burst replaces the preset's whole list. For the explosion, "burst": 30
             // means one burst of 30 at time zero, and the second one at 0.06 seconds is gone.
             if (r.Has("burst")) s.bursts = {{0.0f, r.Integer("burst", 10)}};
             // Size, speed and lifetime are single numbers in the level but ranges in the
             // settings. The number given is the upper end: size 0.5 becomes 0.3 to 0.5, speed 4
             // becomes 2 to 4 and lifetime 2 becomes 1.2 to 2. Without the field the preset's
             // range stays, so Has is asked first.
             if (r.Has("size"))
                 s.startSize = {r.Number("size", 0.1f) * 0.6f, r.Number("size", 0.1f)};
             if (r.Has("speed"))
                 s.startSpeed = {r.Number("speed", 1.0f) * 0.5f, r.Number("speed", 1.0f)};
             if (r.Has("lifetime"))
                 s.startLifetime = {r.Number("lifetime", 1.0f) * 0.6f, r.Number("lifetime", 1.0f)};
             s.direction = r.Vec3("direction", s.direction).normalized();
             s.spreadAngle = r.Number("spread", s.spreadAngle);
             s.shapeRadius = r.Number("radius", s.shapeRadius);
             s.gravityModifier = r.Number("gravity", s.gravityModifier);
             // The settings are put together in a local copy and handed over in one go, after
             // every override has been applied.
             ps->settings = s;
             return ps;
         }});
}

// ---- Animator ----

AnimProperty PropertyOf(const std::string& name) {
    // Position is the fallback, matching the default that both CheckClips and ReadClips use for a
    // missing "property". CheckClips refuses names outside the four, so a new property has to be
    // added there as well as here, or its clips never load.
    if (name == "rotation") return AnimProperty::Rotation;
    if (name == "scale") return AnimProperty::Scale;
    if (name == "active") return AnimProperty::Active;
    return AnimProperty::Position;
}

// Turns a key's value into the three numbers the animator keeps, whatever the property. A bare
// number means a turn about z for rotation, so 90 becomes (0, 0, 90), and an even factor for
// scale, so 2 becomes (2, 2, 2).
engine::Vector3 KeyValue(AnimProperty p, const json& v) {
    if (v.is_number()) {
        float f = v.get<float>();
        switch (p) {
            case AnimProperty::Rotation:
                return {0.0f, 0.0f, f};
            case AnimProperty::Scale:
                return {f, f, f};
            default:
                return {f, f, f};
        }
    }
    // The base value for vectors is one on each axis for scale and zero otherwise, since zero
    // would flatten an object when used as a scale. CheckClips lets a vector have two or three
    // numbers.
    return VecValue(v, p == AnimProperty::Scale ? engine::Vector3{1, 1, 1} : engine::Vector3{});
}

// Checks by hand what the field list cannot, as "clips" is declared Any. The lines after each Fail
// read the value as if the test had passed, so they count on Fail not returning. ReadClips in turn
// relies on everything tested here.
void CheckClips(const json& comp, SpecContext& ctx) {
    const json& clips = comp["clips"];
    if (!clips.is_array() || clips.empty()) ctx.Fail("clips", "must be a list of clips");
    std::set<std::string> names;
    // The events that components on this same object accept, gathered from their specs. Beside a
    // StartPoint, for example, a clip may fire ThrowObject and EndAnim, while an Animator with no
    // such sibling may fire nothing.
    std::set<std::string> takers;
    for (const std::string& t : ctx.SiblingTypes())
        if (const ComponentSpec* s = LevelComponents::Find(t))
            takers.insert(s->clipEvents.begin(), s->clipEvents.end());
    for (const json& clip : clips) {
        if (!clip.is_object() || !clip.contains("name") || !clip["name"].is_string())
            ctx.Fail("clips", "every clip needs a \"name\"");
        std::string name = clip["name"].get<std::string>();
        // insert reports false in its second member when the name is already there, so one call
        // both records the name and finds duplicates. The set is used again at the end to check
        // defaultClip.
        if (!names.insert(name).second) ctx.Fail("clips", "two clips are named '" + name + "'");
        // Unknown keys are refused, so a slip such as "lenght" is reported by name instead of
        // being ignored.
        for (auto& [key, v] : clip.items())
            if (key != "name" && key != "length" && key != "loop" && key != "tracks" &&
                key != "events")
                ctx.Fail("clips", "clip '" + name + "' has an unknown key '" + key + "'");
        if (!clip.contains("length") || !clip["length"].is_number() || clip["length"] <= 0)
            ctx.Fail("clips", "clip '" + name + "' needs a positive \"length\"");
        // Held as a float because event times are read as floats too. An event written with the
        // same number as the length then compares equal and is accepted at the very end of the
        // clip.
        float length = clip["length"].get<float>();
        if (clip.contains("loop") && !clip["loop"].is_boolean())
            ctx.Fail("clips", "clip '" + name + "': \"loop\" must be true or false");
        for (const json& track : clip.value("tracks", json::array())) {
            if (!track.is_object() || !track.contains("target") || !track["target"].is_string())
                ctx.Fail("clips", "clip '" + name + "': every track needs a \"target\" path");
            ctx.CheckRef("clips", track["target"].get<std::string>());
            std::string prop = track.value("property", std::string("position"));
            if (prop != "position" && prop != "rotation" && prop != "scale" && prop != "active")
                ctx.Fail("clips", "clip '" + name + "': unknown property '" + prop + "'");
            // value returns a new json by value; binding it to a const reference keeps it alive
            // until the end of this pass of the loop.
            const json& keys = track.value("keys", json::array());
            if (!keys.is_array() || keys.empty())
                ctx.Fail("clips", "clip '" + name + "': a track needs keys");
            // Starts below zero so that a first key at time 0 passes.
            float last = -1.0f;
            for (const json& k : keys) {
                bool ok = k.is_array() && k.size() == 2 && k[0].is_number() &&
                          (k[1].is_number() || IsVecValue(k[1], 2, 3));
                if (!ok) ctx.Fail("clips", "clip '" + name + "': a key is [time, value]");
                float t = k[0].get<float>();
                // Only a step backwards is refused. Times 0, 0.5, 0.5 are accepted, so a track may
                // hold two keys at one moment, while 0, 0.5, 0.4 fails.
                if (t < last)
                    ctx.Fail("clips", "clip '" + name + "': keys must go forward in time");
                last = t;
            }
        }
        for (const json& e : clip.value("events", json::array())) {
            if (!e.is_object() || !e.contains("function") || !e["function"].is_string() ||
                !e.contains("time") || !e["time"].is_number())
                ctx.Fail("clips", "clip '" + name + "': an event is {\"time\", \"function\"}");
            float t = e["time"].get<float>();
            if (t < 0.0f || t > length)
                ctx.Fail("clips", "clip '" + name + "': an event lies outside the clip");
            std::string fn = e["function"].get<std::string>();
            // A misspelt or misplaced event is caught at load time here, where otherwise the clip
            // would play and its event would reach nobody.
            if (!takers.count(fn))
                ctx.Fail("clips",
                         "clip '" + name + "': no component here takes the event '" + fn + "'");
        }
    }
    // Comes after the loop because the default may name any clip, including the last, and the set
    // of names is complete only now.
    if (comp.contains("defaultClip") && !names.count(comp["defaultClip"].get<std::string>()))
        ctx.Fail("defaultClip", "names no clip");
}

// Does no checking of its own: at() throws on a missing key, and the reads by index expect the
// [time, value] pairs that CheckClips has tested. Tracks and events are optional, so a clip may
// consist of just a name and a length.
std::vector<AnimClip> ReadClips(const json& clips) {
    std::vector<AnimClip> out;
    for (const json& c : clips) {
        AnimClip clip;
        clip.name = c.at("name").get<std::string>();
        clip.length = c.value("length", 1.0f);
        clip.loop = c.value("loop", false);
        for (const json& t : c.value("tracks", json::array())) {
            AnimTrack track;
            track.target = t.at("target").get<std::string>();
            // The property is settled before the keys are read, because KeyValue needs it to know
            // what a bare number means.
            track.property = PropertyOf(t.value("property", std::string("position")));
            track.smooth = t.value("smooth", false);
            for (const json& k : t.at("keys"))
                track.keys.push_back({k[0].get<float>(), KeyValue(track.property, k[1])});
            clip.tracks.push_back(std::move(track));
        }
        for (const json& e : c.value("events", json::array()))
            clip.events.push_back({e.at("time").get<float>(), e.at("function").get<std::string>()});
        out.push_back(std::move(clip));
    }
    return out;
}

void RegisterAnimator() {
    LevelComponents::Register(
        {"Animator",
         {F("clips", FieldKind::Any, true), F("defaultClip", FieldKind::String),
          F("playOnAwake", FieldKind::Bool), F("speed", FieldKind::Number)},
         {},
         {},
         CheckClips,
         [](GameObject& g, const json& j) -> Component* {
             FieldReader r(j);
             auto* a = g.AddComponent<Animator>();
             a->clips = ReadClips(j.at("clips"));
             // The clips have to be read before this line, as the fallback is the name of the
             // first one. A level with clips "idle" and "open" and no defaultClip gets "idle".
             a->defaultClip = r.String("defaultClip", a->clips.empty() ? "" : a->clips[0].name);
             a->playOnAwake = r.Bool("playOnAwake", true);
             a->speed = r.Number("speed", 1.0f);
             return a;
         }});
}

// ---- The race's pieces ----

void RegisterRacePieces() {
    // The builders in this group store references as path text and look nothing up, so it does not
    // matter here whether the objects they name have been built yet.
    LevelComponents::Register({"Level",
                               {RefTo("startPoint", "", true), RefTo("startAnim", "StartPoint")},
                               {},
                               {},
                               nullptr,
                               [](GameObject& g, const json& j) -> Component* {
                                   FieldReader r(j);
                                   auto* l = g.AddComponent<Level>();
                                   l->startPointPath = r.String("startPoint");
                                   l->startAnimPath = r.String("startAnim");
                                   return l;
                               }});
    // The fourth list names the functions a clip may call on this component, and CheckClips reads
    // it for an Animator on the same object. Renaming one here makes clips that use the old name
    // fail their check.
    ComponentSpec start{
        "StartPoint",
        {RefTo("bikeKeep", "", true), RefTo("anim", "Animator"),
         RefTo("objectToMove", "Rigidbody2D"), RefTo("moveParticle", "ParticleSystem"),
         RefsTo("startParticles", "ParticleSystem"), F("moveForce", FieldKind::Number)},
        {},
        {"ThrowObject", "EndAnim"},
        nullptr,
        [](GameObject& g, const json& j) -> Component* {
            FieldReader r(j);
            auto* s = g.AddComponent<StartPoint>();
            s->bikeKeepPath = r.String("bikeKeep");
            s->animPath = r.String("anim");
            s->objectToMovePath = r.String("objectToMove");
            s->moveParticlePath = r.String("moveParticle");
            s->startParticlePaths = r.Strings("startParticles");
            s->MoveForce = r.Number("moveForce", 0.0f);
            return s;
        }};
    LevelComponents::Register(std::move(start));
    // Carries the receiver role and uses NeedsForwarder as its check, so it must share its object
    // with a TriggerForwarder. FinishPoint below is set up the same way.
    LevelComponents::Register({"CheckPoint",
                               {F("active", FieldKind::Ref)},
                               {kReceiverRole},
                               {},
                               NeedsForwarder,
                               [](GameObject& g, const json& j) -> Component* {
                                   auto* c = g.AddComponent<CheckPoint>();
                                   c->activePath = FieldReader(j).String("active");
                                   return c;
                               }});
    LevelComponents::Register({"FinishPoint",
                               {F("vfx", FieldKind::Ref)},
                               {kReceiverRole},
                               {},
                               NeedsForwarder,
                               [](GameObject& g, const json& j) -> Component* {
                                   auto* f = g.AddComponent<FinishPoint>();
                                   f->vfxPath = FieldReader(j).String("vfx");
                                   return f;
                               }});
}

// ---- Ground and looks ----

terrain::Surface SurfaceNamed(const std::string& name) {
    // Grass is the fallback and has no test of its own. The names repeat the "surface" choices in
    // RegisterGround, so a surface added there but not here would turn out as grass.
    if (name == "sand") return terrain::Surface::Sand;
    if (name == "snow") return terrain::Surface::Snow;
    if (name == "rock") return terrain::Surface::Rock;
    if (name == "lava") return terrain::Surface::Lava;
    return terrain::Surface::Grass;
}

// Handles are optional, but if given there must be exactly one entry of four numbers for each
// point: 5 points need 5 handles. The size of "points" is read without testing that it is there,
// which leans on the field being declared as required.
void CheckHandles(const json& comp, SpecContext& ctx) {
    if (!comp.contains("handles")) return;
    const json& h = comp["handles"];
    bool ok = h.is_array() && h.size() == comp["points"].size();
    if (ok)
        for (const json& e : h)
            ok = ok && IsVecValue(e, 4, 4);
    if (!ok) ctx.Fail("handles", "must hold one [inX, inY, outX, outY] per point");
}

// One Terrain entry in a level puts two components on the object: a TerrainGenerator with colours,
// mesh and sampling settings, and a TerrainPiece with the spline and the friction. The piece is
// the one returned as the component made.
void RegisterGround() {
    LevelComponents::Register(
        {"Terrain",
         {F("points", FieldKind::Points, true), Choice("mode", {"catmullrom", "bezier"}),
          F("handles", FieldKind::Any), F("closed", FieldKind::Bool),
          F("baseDepth", FieldKind::Number), F("top", FieldKind::Color),
          F("front", FieldKind::Color), F("side", FieldKind::Color), F("zFront", FieldKind::Number),
          F("zBack", FieldKind::Number), F("lipHeight", FieldKind::Number),
          Choice("surface", {"grass", "sand", "snow", "rock", "lava"}),
          Ranged(F("tolerance", FieldKind::Number), 0.001, 10), F("friction", FieldKind::Number),
          F("colliderName", FieldKind::String)},
         {},
         {},
         CheckHandles,
         [](GameObject& g, const json& j) -> Component* {
             FieldReader r(j);
             auto* gen = g.AddComponent<terrain::TerrainGenerator>();
             gen->colliderName = r.String("colliderName", "Ground");
             // Passing the generator's current value as the fallback leaves its own default in
             // force when the level says nothing, so those defaults live in one place only.
             gen->colors.top = r.Color("top", gen->colors.top);
             gen->colors.front = r.Color("front", gen->colors.front);
             gen->colors.side = r.Color("side", gen->colors.side);
             gen->meshSettings.zFront = r.Number("zFront", gen->meshSettings.zFront);
             gen->meshSettings.zBack = r.Number("zBack", gen->meshSettings.zBack);
             gen->meshSettings.lipHeight = r.Number("lipHeight", gen->meshSettings.lipHeight);
             gen->meshSettings.surface = SurfaceNamed(r.String("surface", "grass"));
             gen->sampling.tolerance = r.Number("tolerance", gen->sampling.tolerance);
             auto* piece = g.AddComponent<TerrainPiece>();
             terrain::TerrainSpline& s = piece->spline;
             // Each point starts with both handles at zero, and the block below fills them in if
             // the level has any. The points must come first, since the handles are written into
             // them by index.
             for (engine::Vector2 p : r.Points("points"))
                 s.points.push_back({p, {}, {}});
             s.mode = r.String("mode", "catmullrom") == "bezier" ? terrain::SplineMode::Bezier
                                                                 : terrain::SplineMode::CatmullRom;
             // Raw is used because the field is of kind Any. Entry i belongs to point i and is
             // laid out as [inX, inY, outX, outY], so [-1, 0, 1, 0] gives an in handle of (-1, 0)
             // and an out handle of (1, 0).
             if (const json* h = r.Raw("handles"))
                 for (size_t i = 0; i < h->size() && i < s.points.size(); ++i) {
                     const json& e = (*h)[i];
                     s.points[i].inHandle = {e[0].get<float>(), e[1].get<float>()};
                     s.points[i].outHandle = {e[2].get<float>(), e[3].get<float>()};
                 }
             s.closed = r.Bool("closed", false);
             s.baseDepth = r.Number("baseDepth", s.baseDepth);
             piece->friction = r.Number("friction", -1.0f);
             return piece;
         }});
}

// Prop, Flag and FinishArch have no component class of their own. Their builders turn the fields
// into a style, put the mesh made from it on the object, and return the object's MeshFilter as the
// component.
void RegisterLooks() {
    LevelComponents::Register(
        {"Prop",
         {Choice("shape",
                 {"box", "ramp", "polygon", "tree", "bush", "rock", "post", "cactus", "fence"}),
          F("size", FieldKind::Vec2), F("points", FieldKind::Points), F("flip", FieldKind::Bool),
          F("depth", FieldKind::Vec2), F("front", FieldKind::Color), F("side", FieldKind::Color),
          F("top", FieldKind::Color), F("seed", FieldKind::Integer), F("solid", FieldKind::Bool),
          F("friction", FieldKind::Number)},
         {},
         {},
         [](const json& comp, SpecContext& ctx) {
             // The check repeats the builder's fallback of "box" for a missing shape. If the
             // default shape changes, it has to change in both places.
             if (comp.value("shape", std::string("box")) == "polygon" && !comp.contains("points"))
                 ctx.Fail("points", "a polygon prop needs its points");
             if (comp.value("solid", false) && comp.value("shape", std::string("box")) == "tree")
                 ctx.Fail("solid", "a tree cannot be solid");
         },
         [](GameObject& g, const json& j) -> Component* {
             FieldReader r(j);
             PropStyle s;
             s.shape = r.String("shape", "box");
             s.size = r.Vec2("size", s.size);
             s.points = r.Points("points");
             s.flip = r.Bool("flip", false);
             // The two numbers of "depth" are positions along z, not a width and a height: x goes
             // to z0 and y to z1.
             engine::Vector2 depth = r.Vec2("depth", {s.z0, s.z1});
             s.z0 = depth.x;
             s.z1 = depth.y;
             s.front = r.Color("front", s.front);
             // Side and top follow the front colour unless given, a little darker and a little
             // lighter, which makes the solid shape readable. A front channel of 0.5 gives 0.39 on
             // the side and 0.56 on top. The front must be read first for this to work.
             s.side = r.Color("side", s.front * 0.78f);
             s.top = r.Color("top", s.front * 1.12f);
             s.seed = static_cast<uint32_t>(r.Integer("seed", 1));
             PutMesh(g, PropMesh(s));
             Component* made = g.GetComponent<engine::MeshFilter>();
             if (r.Bool("solid", false)) {
                 // Only an object still on the default layer is moved to the ground layer, so a
                 // layer chosen in the level is kept. This reads the object's layer at build time,
                 // so the level's layer has to be set before the builder runs.
                 if (g.layer() == engine::LayerMask::kDefault)
                     g.setLayer(engine::LayerMask::kGround);
                 auto* c = g.AddComponent<engine::PolygonCollider2D>();
                 // The collider's outline comes from the same style as the mesh, so size, flip and
                 // points shape both together.
                 c->SetPath(0, PropOutline(s));
                 c->setMaterial({r.Number("friction", 0.8f), 0.0f});
             }
             return made;
         }});
    LevelComponents::Register({"Flag",
                               {F("height", FieldKind::Number), F("cloth", FieldKind::Color),
                                F("pole", FieldKind::Color), F("z", FieldKind::Number)},
                               {},
                               {},
                               nullptr,
                               [](GameObject& g, const json& j) -> Component* {
                                   FieldReader r(j);
                                   FlagStyle f;
                                   f.height = r.Number("height", f.height);
                                   f.cloth = r.Color("cloth", f.cloth);
                                   f.pole = r.Color("pole", f.pole);
                                   f.z = r.Number("z", f.z);
                                   PutMesh(g, FlagMesh(f));
                                   return g.GetComponent<engine::MeshFilter>();
                               }});
    LevelComponents::Register({"FinishArch",
                               {F("width", FieldKind::Number), F("height", FieldKind::Number),
                                F("posts", FieldKind::Color), F("light", FieldKind::Color),
                                F("dark", FieldKind::Color), F("z", FieldKind::Number)},
                               {},
                               {},
                               nullptr,
                               [](GameObject& g, const json& j) -> Component* {
                                   FieldReader r(j);
                                   ArchStyle a;
                                   a.width = r.Number("width", a.width);
                                   a.height = r.Number("height", a.height);
                                   a.posts = r.Color("posts", a.posts);
                                   a.light = r.Color("light", a.light);
                                   a.dark = r.Color("dark", a.dark);
                                   a.z = r.Number("z", a.z);
                                   PutMesh(g, FinishArchMesh(a));
                                   return g.GetComponent<engine::MeshFilter>();
                               }});
}

// Like the clips, "layers" is declared Any, so its contents are checked only here. Each key is
// tested for its own kind of value and unknown keys are refused; a layer may leave out any key,
// since the builder has a fallback for each.
void CheckLayers(const json& comp, SpecContext& ctx) {
    if (!comp.contains("layers")) return;
    const json& layers = comp["layers"];
    if (!layers.is_array()) ctx.Fail("layers", "must be a list of layers");
    // Each layer is a mesh across the whole view, each cloud one more.
    constexpr size_t kMostLayers = 16;
    // This limit is used both in the test and in the message below, so the two cannot drift apart.
    constexpr int kMostClouds = 64;
    if (layers.size() > kMostLayers)
        ctx.Fail("layers", "holds more than " + std::to_string(kMostLayers) + " layers");
    for (const json& l : layers) {
        if (!l.is_object()) ctx.Fail("layers", "every layer is an object");
        // The range of "clouds" is tested on a 64-bit value. Read as a 32-bit int, a number such
        // as 4294967297 would wrap to 1 and pass.
        for (auto& [key, v] : l.items()) {
            bool ok = true;
            if (key == "kind")
                ok = v.is_string() && (v == "hills" || v == "mountains" || v == "clouds");
            else if (key == "color" || key == "rim")
                ok = IsColorValue(v);
            else if (key == "position")
                ok = IsVecValue(v, 2, 3);
            else if (key == "seed")
                ok = v.is_number_integer();
            else if (key == "clouds")
                ok = v.is_number_integer() && v.get<int64_t>() >= 0 &&
                     v.get<int64_t>() <= kMostClouds;
            else if (key == "width" || key == "height" || key == "parallax" || key == "rimHeight")
                ok = v.is_number();
            else
                ctx.Fail("layers", "a layer has an unknown key '" + key + "'");
            // Comes before the general message so that a bad cloud count is reported with its
            // allowed range, and not just as the wrong kind of value.
            if (!ok && key == "clouds")
                ctx.Fail("layers", "a layer's 'clouds' must be a whole number from 0 to " +
                                       std::to_string(kMostClouds));
            if (!ok) ctx.Fail("layers", "a layer's '" + key + "' has the wrong kind of value");
        }
    }
}

void RegisterBackdrop() {
    LevelComponents::Register({"Backdrop",
                               {F("skyTop", FieldKind::Color), F("skyBottom", FieldKind::Color),
                                F("ambient", FieldKind::Color), F("sunAngles", FieldKind::Vec3),
                                F("sunIntensity", FieldKind::Number),
                                F("sunColor", FieldKind::Color), F("layers", FieldKind::Any)},
                               {},
                               {},
                               CheckLayers,
                               [](GameObject& g, const json& j) -> Component* {
                                   FieldReader r(j);
                                   BackdropStyle b;
                                   b.skyTop = r.Color("skyTop", b.skyTop);
                                   b.skyBottom = r.Color("skyBottom", b.skyBottom);
                                   b.ambient = r.Color("ambient", b.ambient);
                                   b.sunAngles = r.Vec3("sunAngles", b.sunAngles);
                                   b.sunIntensity = r.Number("sunIntensity", b.sunIntensity);
                                   b.sunColor = r.Color("sunColor", b.sunColor);
                                   // Layers are optional; without them the backdrop is still built
                                   // from its sky, ambient and sun values.
                                   if (const json* layers = r.Raw("layers"))
                                       for (const json& l : *layers) {
                                           // A second reader over the single layer, so the same
                                           // typed reads with fallbacks work one level down. The
                                           // fallbacks come from a fresh BackdropLayer each time,
                                           // so nothing carries over from one layer to the next.
                                           FieldReader lr(l);
                                           BackdropLayer layer;
                                           layer.kind = lr.String("kind", layer.kind);
                                           layer.color = lr.Color("color", layer.color);
                                           layer.rim = lr.Color("rim", layer.rim);
                                           layer.rimHeight =
                                               lr.Number("rimHeight", layer.rimHeight);
                                           layer.width = lr.Number("width", layer.width);
                                           layer.height = lr.Number("height", layer.height);
                                           layer.seed =
                                               static_cast<uint32_t>(lr.Integer("seed", 1));
                                           layer.position = lr.Vec3("position", layer.position);
                                           layer.parallax = lr.Number("parallax", layer.parallax);
                                           layer.clouds = lr.Integer("clouds", layer.clouds);
                                           b.layers.push_back(layer);
                                       }
                                   // Called once the style is complete, with all its layers in
                                   // place. The entry has no component of its own to return, so
                                   // the object's transform stands in for it.
                                   BuildBackdrop(g, b);
                                   return g.transform();
                               }});
}

}  // namespace

// May be called again at any time: a second call in the same runtime returns at once. Because the
// mark sits in the current runtime, one must exist before the call, and a runtime started later
// does its own registration.
void RegisterRaceComponents() {
    Registered& r = engine::Runtime::Current().Service<Registered>();
    if (r.done) return;
    // Set before the registrars run, so a call made from within one of them would return here
    // instead of registering everything twice.
    r.done = true;
    RegisterPhysics();
    RegisterEffects();
    RegisterAnimator();
    RegisterRacePieces();
    RegisterGround();
    RegisterLooks();
    RegisterBackdrop();
    RegisterHazardComponents();
}

}  // namespace flipline
