// What the race bike and the showroom wear, for scripts that fit parts and race on them.
//
//   race.bike paint | rim | tyre   the race bike's paint ("#D7263D") and its rim and tyre looks
//   race.bike index | upgrades     its catalogue number; its upgrade levels ("3 3 0")
//   race.bike topSpeed | motorTorque | brakeTorque   its tuning
//   race.bike x                    where it is along the level (m)
//   garage.bike paint | rim | tyre | index           the showroom bike
//   garage.rider                   the showroom rider's catalogue number
//   garage.screen, garage.panel    the garage's sub-screen and the bike screen's panel
#include <string>

#include "bike/bike_physics.h"
#include "engine/game_object.h"
#include "game/driver/builtin_probes.h"
#include "game/garage/bike_customize_item.h"
#include "game/garage/gara_controller.h"
#include "game/garage/ui_garage.h"
#include "game/garage/ui_select_bike.h"
#include "game/race/level_controller.h"
#include "game/race/race_replay.h"
#include "game/race/race_result.h"

namespace flipline::driver {

namespace {

// Answers the looks that both bikes share. The callers deal with "index" and the tuning words
// first, so what arrives here is one of the three looks or an unknown word. whose names the bike
// in the errors.
ProbeReading Worn(const BikeCustomizeItem* item, const std::string& what, const char* whose) {
    if (!item) return ProbeReading::Error(std::string("there is no ") + whose);
    if (what == "paint") return ProbeReading::Value(item->wornPaint());
    if (what == "rim") return ProbeReading::Value(item->wornRim());
    if (what == "tyre") return ProbeReading::Value(item->wornTyre());
    // The message lists what the calling probe takes. The longer list depends on the exact text
    // "race bike" that RaceBike passes, and the std::string makes == compare the texts and not the
    // pointers.
    return ProbeReading::Error("no '" + what + "' (paint, rim, tyre, index" +
                               (std::string(whose) == "race bike"
                                    ? ", upgrades, topSpeed, motorTorque, brakeTorque)"
                                    : ")"));
}

// Answers the tuning, position and catalogue words itself and leaves the rest to Worn. The level,
// its physics and its selection must all be there whatever is asked, so even "paint" is an error
// without a selection.
ProbeReading RaceBike(const std::string& what) {
    LevelController* race = LevelController::Instance();
    bike::BikePhysics* physics = race ? race->bikeController.get() : nullptr;
    if (!race || !physics || !race->selection) return ProbeReading::Error("there is no race bike");
    const bike::BikeTuning& t = physics->tuning();
    if (what == "index") return ProbeReading::Value(std::to_string(race->selection->bike.index));
    if (what == "topSpeed") return ProbeReading::Value(FloatText(t.topSpeed));
    if (what == "motorTorque") return ProbeReading::Value(FloatText(t.motorTorque));
    if (what == "brakeTorque") return ProbeReading::Value(FloatText(t.brakeTorque));
    if (what == "x") return ProbeReading::Value(FloatText(physics->Position().x));
    // The levels are joined by single spaces, so a script has to quote the value it expects:
    // race.bike upgrades == "3 3 0". Unquoted, the words after the first 3 would be refused as
    // left over.
    if (what == "upgrades") {
        std::array<int, 3> levels = UpgradeLevels(race->selection->bike);
        return ProbeReading::Value(std::to_string(levels[0]) + " " + std::to_string(levels[1]) +
                                   " " + std::to_string(levels[2]));
    }
    // A missing car, or one without the item, reaches Worn as null and reads "there is no race
    // bike", even for an unknown word.
    engine::GameObject* car = race->CarObject.get();
    return Worn(car ? car->GetComponent<BikeCustomizeItem>() : nullptr, what, "race bike");
}

// "index" comes from the controller, so it is answered even when no bike item is set; the looks
// need the item.
ProbeReading ShowroomBike(const std::string& what) {
    GaraController* gara = GaraController::Instance();
    if (!gara) return ProbeReading::Error("there is no showroom");
    if (what == "index") return ProbeReading::Value(std::to_string(gara->shownBike));
    return Worn(gara->currentBikeItem.get(), what, "showroom bike");
}

// The return after the switch serves None and any value outside the enum. With no default case, a
// compiler can warn when a new state lacks a name here.
const char* ScreenName(UIGaraSelectState s) {
    switch (s) {
        case UIGaraSelectState::Home:
            return "Home";
        case UIGaraSelectState::SelectBike:
            return "SelectBike";
        case UIGaraSelectState::SelectCharacter:
            return "SelectCharacter";
        case UIGaraSelectState::None:
            break;
    }
    return "None";
}

// Names go by position, so their order must follow BikeCustomizeUI: 1 gives "Upgrade". A value
// below 0, or from kBikeCustomizePanels up, gives "None". Raising that constant without adding a
// name would read past the array.
const char* PanelName(BikeCustomizeUI p) {
    constexpr const char* names[] = {"Default", "Upgrade", "ColorShop", "RimShop", "WheelShop"};
    int i = static_cast<int>(p);
    return i >= 0 && i < kBikeCustomizePanels ? names[i] : "None";
}

}  // namespace

// RaceBike and ShowroomBike already have a probe's signature and are registered directly. The
// other three ignore their argument. All of them look their objects up when read, so the garage
// need not exist yet.
void RegisterGarageProbes(DriverProbes& probes) {
    probes.Register("race.bike", RaceBike);
    probes.Register("garage.bike", ShowroomBike);
    probes.Register("garage.rider", [](const std::string&) {
        GaraController* gara = GaraController::Instance();
        if (!gara) return ProbeReading::Error("there is no showroom");
        return ProbeReading::Value(std::to_string(gara->shownCharacter));
    });
    probes.Register("garage.screen", [](const std::string&) {
        UIGarage* garage = engine::FindObjectOfType<UIGarage>(true);
        if (!garage) return ProbeReading::Error("there is no garage screen");
        return ProbeReading::Value(ScreenName(garage->lastStateActive));
    });
    probes.Register("garage.panel", [](const std::string&) {
        UIGarage* garage = engine::FindObjectOfType<UIGarage>(true);
        // No garage and a garage without its bike screen end in the same error.
        UISelectBike* bikes = garage ? garage->selectBike.get() : nullptr;
        if (!bikes) return ProbeReading::Error("there is no bike screen");
        return ProbeReading::Value(PanelName(bikes->lastStateActive));
    });
}

}  // namespace flipline::driver
