#include "game/race/hazard_components.h"

#include <algorithm>

#include "engine/game_object.h"
#include "game/race/level_schema.h"
#include "game/race/spec_fields.h"
#include "game/race/tutorial_trigger.h"

namespace flipline {

using engine::Component;
using engine::GameObject;
using nlohmann::json;
using spec::Choice;
using spec::Field;

namespace {

// Pieces that hear the engine's own contacts need a collider on their object.
void NeedsCollider(SpecContext& ctx) {
    for (const std::string& t : ctx.SiblingTypes())
        if (t == "BoxCollider2D" || t == "CircleCollider2D" || t == "PolygonCollider2D") return;
    ctx.Fail("",
             "needs a collider (BoxCollider2D, CircleCollider2D or PolygonCollider2D) on the "
             "same object");
}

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
                               [](const json&, SpecContext& ctx) { NeedsCollider(ctx); },
                               [](GameObject& g, const json& j) -> Component* {
                                   auto* t = g.AddComponent<TutorialTrigger>();
                                   const auto& names = TutorialNames();
                                   std::string id = FieldReader(j).String("tutorialID", "None");
                                   auto at = std::find(names.begin(), names.end(), id);
                                   t->tutorialID = static_cast<TutorialID>(
                                       at == names.end() ? 0 : at - names.begin());
                                   return t;
                               }});
}

}  // namespace

void RegisterHazardComponents() {
    RegisterTutorialTrigger();
}

}  // namespace flipline
