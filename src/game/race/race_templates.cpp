/*
 * Turns catalogue data into templates that build a race bike or rider on demand. For a bike, the
 * tuning with upgrades and the look are worked out up front and captured by a factory, which adds
 * physics, fitted parts and engine sound to each new root. For a rider, the look becomes an outfit
 * template that is placed under the root beside a crash collider. Missing or malformed colours and
 * parts fall back to defaults.
 */
#include "game/race/race_templates.h"

#include <algorithm>

#include "bike/bike_physics.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/race/bc_bike_sound.h"
#include "game/race/character_collider.h"
#include "game/race/level_schema.h"

namespace flipline {

using nlohmann::json;

namespace {

engine::Color ColorOr(const json& j, const char* key, engine::Color fallback) {
    auto it = j.find(key);
    return it != j.end() && IsColorValue(*it) ? ColorValue(*it) : fallback;
}

struct StylePaint {
    const char* style;
    uint32_t frame, seat, metal, rim;
};

// Looked up by the "style" text in a bike's look; "dirt" is also the style of a bike that names
// none.
constexpr StylePaint kStyles[] = {
    {"dirt", 0x2E2E33u, 0x17171Au, 0xB8BCC2u, 0x9AA0A8u},
    {"trail", 0x3A3F44u, 0x1E1E22u, 0xC2C6CCu, 0xA7ADB4u},
    {"minicross", 0x24262Bu, 0x101012u, 0xD0D3D8u, 0x8E949Cu},
    {"enduro", 0x44403Au, 0x231F1Au, 0xB0A898u, 0x9C958Au},
    {"sport", 0x1C1D22u, 0x0E0E10u, 0xD8DBE0u, 0xC8CCD2u},
    {"stunt", 0x2B2340u, 0x141018u, 0xC9B8E0u, 0xB0A4C8u},
    {"cruiser", 0x161616u, 0x2A1A12u, 0xE0E0E0u, 0xD4D4D4u},
    {"racer", 0x101114u, 0x08080Au, 0xE8C060u, 0xD0A040u},
};

}  // namespace

// Scales the base tuning, without compounding levels: level 4 gives 1 + 4 * 0.025 = 1.1, so a top
// speed of 30 becomes 33.
bike::BikeTuning UpgradedTuning(const BikeData& bikeData) {
    bike::BikeTuning t = TuningFromData(bikeData.tuning, bikeData.raceTemplate);
    auto factor = [&](size_t line) {
        // A bike with fewer upgrade lines keeps its base value for the missing ones.
        if (line >= bikeData.upgrade.size()) return 1.0f;
        const UpgradeItem& u = bikeData.upgrade[line];
        // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined
        // when its bounds are reversed.
        int level = std::clamp(u.level, 0, std::max(u.maxLevel, 0));
        return 1.0f + static_cast<float>(level) * kUpgradeTuningScale;
    };
    t.topSpeed *= factor(0);
    t.motorTorque *= factor(1);
    t.brakeTorque *= factor(2);
    return t;
}

bike::BikeLook LookFromData(const BikeData& bikeData, const ColorDatas& colors) {
    bike::BikeLook look;
    // The object check comes first because json's value() throws on anything but an object.
    std::string style = bikeData.look.is_object() ? bikeData.look.value("style", "dirt") : "dirt";
    // A style that matches no row leaves the BikeLook's own colours in place.
    for (const StylePaint& s : kStyles)
        if (style == s.style) {
            look.frame = engine::Color::FromHex(s.frame);
            look.seat = engine::Color::FromHex(s.seat);
            look.metal = engine::Color::FromHex(s.metal);
            look.rim = engine::Color::FromHex(s.rim);
        }
    look.number = bikeData.index;
    // Only the tank takes the default paint, and only from an entry with a valid colour; otherwise
    // it keeps its default. The fitted paint is applied later by BikeCustomizeItem.
    int paint = bikeData.defaultColorIndex();
    for (const ColorModel& c : colors.listItem)
        if (c.index == paint && IsColorValue(c.materialOnRace))
            look.tank = ColorValue(c.materialOnRace);
    return look;
}

// Starts from the default look and replaces only what the data supplies, so a partial look is
// fine. The name falls back to the rider's own when there is no label.
bike::RiderLook RiderLookFromData(const CharacterData& rider) {
    bike::RiderLook look;
    const json& j = rider.look;
    if (!j.is_object()) return look;
    look.name = j.value("label", rider.name);
    look.helmet = ColorOr(j, "helmet", look.helmet);
    look.suit = ColorOr(j, "suit", look.suit);
    look.gloves = ColorOr(j, "gloves", look.gloves);
    look.boots = ColorOr(j, "boots", look.boots);
    if (auto it = j.find("build"); it != j.end() && it->is_number()) look.build = it->get<float>();
    return look;
}

engine::ObjectTemplate MakeRaceBikeTemplate(const BikeData& bikeData, const PartCatalogues& parts) {
    bike::BikeTuning tuning = UpgradedTuning(bikeData);
    ColorDatas colors = parts.colors ? *parts.colors : ColorDatas{};
    RimData rims = parts.rims ? *parts.rims : RimData{};
    WheelData wheels = parts.wheels ? *parts.wheels : WheelData{};
    bike::BikeLook look = LookFromData(bikeData, colors);
    // Everything is captured by value because the factory runs later, when the caller's bike data
    // and the catalogues behind `parts` may no longer exist.
    return engine::ObjectTemplate::FromFactory(
        bikeData.raceTemplate,
        [tuning, look, bikeData, colors, rims, wheels](engine::GameObject& root) {
            auto* physics = root.AddComponent<bike::BikePhysics>();
            // Setup goes before the dressing, which attaches to the visuals the physics component
            // hands out; the parts are loaded only after that.
            physics->Setup(tuning, look);
            auto* dress = root.AddComponent<BikeCustomizeItem>();
            dress->Attach(physics->visuals(), tuning.wheelRadius, look.rim);
            dress->OnLoadBike(PartCatalogues{&colors, &rims, &wheels}, bikeData, true);
            auto* engineLoop = root.AddComponent<engine::AudioSource>();
            engineLoop->setClip(engine::AudioClip::Load("audio/engine"));
            engineLoop->setLoop(true);
            // Silent at first, so the loop is not heard until its volume is raised.
            engineLoop->setVolume(0.0f);
            root.AddComponent<BC_BikeSound>();
        });
}

engine::ObjectTemplate MakeRaceRiderTemplate(const CharacterData& rider) {
    // Made once and captured, so each rider built from this template instantiates the same outfit.
    engine::ObjectTemplate outfit = bike::MakeRiderTemplate(RiderLookFromData(rider));
    return engine::ObjectTemplate::FromFactory(rider.raceTemplate,
                                               [outfit](engine::GameObject& root) {
                                                   outfit.Instantiate(root.transform());
                                                   root.AddComponent<CharacterCollider>();
                                               });
}

void RegisterRiderTemplates(const CharacterDatas& riders) {
    // Riders without a template name are skipped. A name already in the library keeps its first
    // template, so changed rider data does not replace it.
    for (const CharacterData& r : riders.listCharacter)
        if (!r.raceTemplate.empty() && !engine::TemplateLibrary::Find(r.raceTemplate))
            engine::TemplateLibrary::Add(r.raceTemplate, MakeRaceRiderTemplate(r));
}

}  // namespace flipline
