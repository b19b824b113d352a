#pragma once
// A bike's `tuning` object in bikes.json: which key sets which field of the race physics, and
// the physical range each must lie in (the content check refuses values outside it, so a
// catalogue cannot give a bike no mass, no wheels or a motor that throws it into orbit).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bike/bike_tuning.h"

namespace flipline {

struct TuningKey {
    std::string_view key;
    float bike::BikeTuning::*field;
    float lowest;
    float highest;
    std::string_view unit;
};

std::span<const TuningKey> BikeTuningKeys();

// The object's values over the trail preset (keys it lacks keep the preset's).
bike::BikeTuning TuningFromData(const nlohmann::json& tuning, const std::string& name);

// What is wrong with a tuning object, one message per problem: not an object, an unknown key,
// a value that is not a number or lies outside its range.
std::vector<std::string> TuningProblems(const nlohmann::json& tuning);

}  // namespace flipline
