/*
 * Dresses a bike model in the rim, tyre and paint its data names. Attach stores the model's
 * renderers, holders, tyre radius and rim metal, and has to come before the parts are put on.
 * OnLoadBike turns the bike's catalogue indices into look names and passes them to the
 * On...Changed methods, which build the look and put it on the model. The worn... methods read the
 * names back from the model itself, so the names given to meshes and rim objects are part of the
 * contract.
 */
#include "game/garage/bike_customize_item.h"

#include <memory>

#include "engine/game_object.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/object_template.h"
#include "engine/transform.h"
#include "game/art/art_looks.h"
#include "game/core/color_extend.h"
#include "game/data/data_manager.h"

namespace flipline {

namespace {

// A name that does not parse gives nothing. A new RimPattern needs its own case here, or it falls
// through to the last return and its rim is never fitted.
std::optional<bike::RimLook> RimLookOf(const std::string& name) {
    std::optional<RimPattern> pattern = ParseRimPattern(name);
    if (!pattern) return std::nullopt;
    switch (*pattern) {
        case RimPattern::Spokes24:
            return bike::RimLook{bike::RimShape::Spokes, 24};
        case RimPattern::Spokes12:
            return bike::RimLook{bike::RimShape::Spokes, 12};
        case RimPattern::Star5:
            return bike::RimLook{bike::RimShape::Star, 5};
        case RimPattern::Disc:
            return bike::RimLook{bike::RimShape::Disc, 1};
        case RimPattern::Y6:
            return bike::RimLook{bike::RimShape::ForkedArms, 6};
        // Five pairs, which make the ten arms.
        case RimPattern::Split10:
            return bike::RimLook{bike::RimShape::PairedArms, 5};
    }
    return std::nullopt;
}

// Two types share the name TyreLook: the game's, parsed from the text, and the bike module's,
// which describes the shape and colours. The latter is filled by position, so the order of the
// values must follow its fields.
std::optional<bike::TyreLook> TyreLookOf(const std::string& name) {
    std::optional<TyreLook> look = ParseTyreLook(name);
    if (!look) return std::nullopt;
    TyreColors c = TyreColorsFor(*look);
    return bike::TyreLook{c.rubber, c.tread, c.knobby, c.grooves, c.wall};
}

// One template per rim look and run, named after it (the worn rim's object carries the name).
const engine::ObjectTemplate* RimTemplateFor(const std::string& name) {
    // The library key has a prefix but the template keeps the bare name: "Rim spokes_12" is the
    // key and "spokes_12" is what wornRim reads back.
    std::string key = "Rim ";
    key += name;
    if (const engine::ObjectTemplate* t = engine::TemplateLibrary::Find(key)) return t;
    std::optional<bike::RimLook> look = RimLookOf(name);
    if (!look) return nullptr;
    engine::ObjectTemplate rim = bike::MakeRimTemplate(*look);
    // The factory outlives this call, so it captures the built rim by value. It puts that rim
    // below a root carrying the look's name.
    engine::TemplateLibrary::Add(
        key, engine::ObjectTemplate::FromFactory(name, [rim, name](engine::GameObject& root) {
            rim.Instantiate(root.transform());
        }));
    return engine::TemplateLibrary::Find(key);
}

// Catalogue indices count from 1: index 1 is items[0], and with eight items 0 and 9 both give
// null, which leaves the part worn now in place.
template <class Item>
const Item* ItemAt(const std::vector<Item>& items, int32_t index) {
    if (index < 1 || index > static_cast<int32_t>(items.size())) return nullptr;
    return &items[static_cast<size_t>(index - 1)];
}

}  // namespace

void BikeCustomizeItem::Attach(const bike::BikeModelParts& parts, float wheelRadius,
                               engine::Color rimTint) {
    // Replaces what an earlier call stored; without the clearing, the previous model's wheels
    // would stay in the lists.
    meshColor = parts.paint;
    meshWheel.clear();
    for (engine::MeshRenderer* tyre : parts.tyres)
        meshWheel.emplace_back(tyre);
    rimTransformParent.clear();
    for (engine::Transform* holder : parts.rimHolders)
        rimTransformParent.emplace_back(holder);
    tyreRadius = wheelRadius;
    rimMetal = rimTint;
}

void BikeCustomizeItem::OnLoadBike(DataManager* dm, const BikeData* bike, bool isRace) {
    if (!dm || !bike) return;
    OnLoadBike(PartCatalogues{&dm->colorList, &dm->rimList, &dm->wheelList}, *bike, isRace);
}

// The three parts are independent: a missing catalogue or a bad index skips that part only.
// `isRace` affects the paint alone.
void BikeCustomizeItem::OnLoadBike(const PartCatalogues& parts, const BikeData& bike, bool isRace) {
    if (parts.rims)
        if (const RimModel* rim = ItemAt(parts.rims->listItem, bike.currentRimIndex))
            OnRimChanged(rim->rimTemplate);
    if (parts.wheels)
        if (const WheelModel* wheel = ItemAt(parts.wheels->listItem, bike.currentWheelIndex))
            OnWheelChanged(wheel->materialWheel);
    if (parts.colors)
        if (const ColorModel* colour = ItemAt(parts.colors->listItem, bike.currentColorIndex))
            OnColorChanged(isRace ? colour->materialOnRace : colour->materialGara);
}

void BikeCustomizeItem::OnRimChanged(const std::string& rimTemplate) {
    // The template is found before anything is destroyed, so an unknown name leaves the old rims
    // on.
    const engine::ObjectTemplate* rim = RimTemplateFor(rimTemplate);
    if (rimTransformParent.empty() || !rim) return;
    for (auto& holder : rimTransformParent) {
        if (!holder) continue;
        // The old rim must be gone at once. If it lingered, the new one would be the second child,
        // and wornRim and the next change both look at the first.
        if (holder->childCount() > 0)
            engine::Object::DestroyImmediate(holder->GetChild(0)->gameObject());
        engine::GameObject* made = rim->Instantiate(holder.get());
        // The template is shared by every bike with this look, so this bike's metal is applied to
        // the new copy.
        for (auto* r : made->GetComponentsInChildren<engine::MeshRenderer>())
            r->material()->color = rimMetal;
    }
}

void BikeCustomizeItem::OnWheelChanged(const std::string& materialWheel) {
    std::optional<bike::TyreLook> look = TyreLookOf(materialWheel);
    if (!look) return;
    // One mesh, built for this bike's radius, serves all its tyres. Its name is what wornTyre
    // returns.
    auto mesh = std::make_shared<engine::Mesh>(bike::TyreMesh(tyreRadius, *look));
    mesh->name = materialWheel;
    for (auto& tyre : meshWheel) {
        if (!tyre) continue;
        if (auto* filter = tyre->GetComponent<engine::MeshFilter>()) filter->setSharedMesh(mesh);
    }
}

void BikeCustomizeItem::OnColorChanged(const std::string& material) {
    // Paint is a hex colour text, not the name of a look; text that does not parse leaves the old
    // paint.
    std::optional<engine::Color> paint = ParseHexColor(material);
    if (!paint || !meshColor) return;
    meshColor->material()->color = *paint;
}

std::string BikeCustomizeItem::wornPaint() const {
    if (!meshColor) return "";
    std::string hex = "#";
    // Keeps the six colour digits and drops whatever follows them, giving the form "#D7263D".
    hex += ColorExtend::ConverterColor(meshColor->sharedMaterial()->color, 255).substr(0, 6);
    return hex;
}

// The first holder with a rim answers for the whole bike, since OnRimChanged gives the same look
// to each. wornTyre does likewise with the first tyre that has a mesh.
std::string BikeCustomizeItem::wornRim() const {
    for (const auto& holder : rimTransformParent)
        if (holder && holder->childCount() > 0) return holder->GetChild(0)->name();
    return "";
}

std::string BikeCustomizeItem::wornTyre() const {
    for (const auto& tyre : meshWheel)
        if (tyre)
            if (auto* filter = tyre->GetComponent<engine::MeshFilter>())
                if (filter->sharedMesh()) return filter->sharedMesh()->name;
    return "";
}

}  // namespace flipline
