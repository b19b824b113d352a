#pragma once
// The component on every bike model, the garage's show piece and the race bike alike, that
// wears the bike's fitted parts: the paint on one renderer, a tyre on each wheel, a rim model
// in each wheel's holder. The parts are named as the catalogues name their looks:
//
//   item->OnColorChanged("#D7263D");   // a colour's materialGara / materialOnRace
//   item->OnRimChanged("spokes_12");   // a rim's rimTemplate
//   item->OnWheelChanged("knobby_red");// a wheel's materialWheel
//   item->OnLoadBike(dm, &bike, /*isRace*/ true);   // all three as the bike has them fitted
//
// What is worn can be read back from the renderers (wornPaint, wornRim, wornTyre), which is
// what the driver's probes report.
#include <string>
#include <vector>

#include "bike/bike_visuals.h"
#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/object.h"
#include "game/data/item_catalogues.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace flipline {

class DataManager;

// The part catalogues a bike is dressed from.
struct PartCatalogues {
    const ColorDatas* colors = nullptr;
    const RimData* rims = nullptr;
    const WheelData* wheels = nullptr;
};

class BikeCustomizeItem : public engine::Behaviour {
  public:
    // Scene data: the renderer that takes the paint, the tyre renderers and the rim holders
    // (each holds its rim model as its first child).
    engine::Ref<engine::MeshRenderer> meshColor;
    std::vector<engine::Ref<engine::MeshRenderer>> meshWheel;
    std::vector<engine::Ref<engine::Transform>> rimTransformParent;
    // The tyres' radius and the rims' metal, which stay the bike's own.
    float tyreRadius = 0.4f;
    engine::Color rimMetal = engine::Color::white();

    // Takes the renderers and holders of a model built by the bike module.
    void Attach(const bike::BikeModelParts& parts, float wheelRadius, engine::Color rimTint);

    // The bike's fitted rim, wheel and colour (the race's or the garage's paint); an index
    // outside its catalogue is left as it is. Nothing without a bike or a data manager.
    void OnLoadBike(DataManager* dataManager, const BikeData* bike, bool isRace);
    void OnLoadBike(const PartCatalogues& parts, const BikeData& bike, bool isRace);

    // Each does nothing for a name it cannot make a look of.
    void OnRimChanged(const std::string& rimTemplate);
    void OnWheelChanged(const std::string& materialWheel);
    void OnColorChanged(const std::string& material);

    // What the model wears now: "#RRGGBB", the rim's and the tyre's look names ("" if none).
    std::string wornPaint() const;
    std::string wornRim() const;
    std::string wornTyre() const;
};

}  // namespace flipline
