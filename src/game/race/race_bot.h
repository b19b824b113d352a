#pragma once
// A bot rider for recording level runs: it holds the gas (easing off above a cruising speed
// and when the front lifts too far), and in the air turns the bike to meet the ground below
// at its slope; on a high enough jump it may throw a backflip first. A search tries many
// settings and keeps the fastest run that finishes.
#include <cstdint>
#include <functional>
#include <string>

#include "bike/bike_input.h"
#include "game/race/race_replay.h"
#include "game/race/race_selection.h"

namespace flipline {

class LevelController;

struct BotParams {
    float cruiseSpeed = 18.0f;   // gas off above this speed on the ground
    float wheelieLimit = 35.0f;  // degrees of nose-up on the ground before easing off
    float airBias = 4.0f;        // degrees of nose-up over the ground's slope when landing
    float tolerance = 6.0f;      // dead band of the air control
    float lookAhead = 0.15f;     // seconds of spin the control looks ahead
    bool gasInAir = true;
    float flipMinHeight = 100.0f;  // a backflip when this high over the ground (metres)
    float flipTurn = 330.0f;       // degrees turned before levelling out
    float brakeDrop = 100.0f;      // brake when the ground ahead drops deeper than this

    std::string Text() const;
};

// Settings spread around the defaults; the same seed gives the same settings.
BotParams RandomBotParams(uint64_t seed);

class BotDriver : public bike::ITouchInputSource {
  public:
    BotDriver(const LevelController& race, BotParams params) : race_(race), p_(params) {}
    bool GasPressed() const override { return Decide().gas; }
    bool BrakePressed() const override { return Decide().brake; }
    bool RotateCounterClockwisePressed() const override { return Decide().rotateCounterClockwise; }
    bool RotateClockwisePressed() const override { return Decide().rotateClockwise; }

  private:
    // Decided once per step (the four queries come together).
    const bike::BikeControls& Decide() const;
    bike::BikeControls Think() const;

    const LevelController& race_;
    BotParams p_;
    mutable long decidedAt_ = -1;
    mutable bike::BikeControls decided_;
    mutable bool inFlip_ = false;
    mutable bool flippedThisJump_ = false;
    mutable float takeoffRotation_ = 0.0f;
    mutable bool wasInAir_ = false;
};

struct BotSearch {
    int tries = 40;
    uint64_t seed = 1;
    float maxRaceSeconds = 180.0f;
    // Called after each try with its number, settings and result.
    std::function<void(int, const BotParams&, const RaceResult&)> onTry;
};

struct BotSearchResult {
    bool found = false;
    Replay best;
    BotParams params;
    int finished = 0;
};

// Each try runs in a fresh engine of its own: call it with no engine running.
BotSearchResult SearchBotRuns(const RaceSelection& selection, const BotSearch& search);

}  // namespace flipline
