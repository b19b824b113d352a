/*
 * Rides levels with a small rule-based driver and searches for the settings that finish fastest.
 * SearchBotRuns plays one whole race per try, each in a fresh runtime, and the session gets its
 * controls from a BotDriver made for that race. Decide calls Think once per race step, and Think
 * steers by pitch, spin and rays cast down to the ground. Try 0 rides with the default settings
 * and later tries with random ones drawn from the search seed plus the try's index.
 */
#include "game/race/race_bot.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "bike/bike_physics.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "game/race/level_controller.h"
#include "game/race/race_session.h"

namespace flipline {

namespace {

// Brings an angle into -180 up to but not including 180: 190 becomes -170, and -190 becomes 170.
// fmod keeps the sign of its input, hence the added turn for negative remainders.
float Wrap180(float degrees) {
    float a = std::fmod(degrees + 180.0f, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a - 180.0f;
}

struct Ground {
    bool found = false;
    float distance = 0.0f;
    float slope = 0.0f;  // degrees, positive uphill to the right
};

// A miss within 200 units leaves distance at 0, which would read as touching the ground, so
// callers test found first. The slope comes from the normal: one leaning left, (-0.5, 0.87), gives
// about +30 degrees.
Ground GroundBelow(engine::Vector2 from, int mask) {
    Ground g;
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, {0.0f, -1.0f}, 200.0f, mask);
    if (!hit) return g;
    g.found = true;
    g.distance = hit.distance;
    g.slope = std::atan2(-hit.normal.x, hit.normal.y) * 57.2957795f;
    return g;
}

}  // namespace

std::string BotParams::Text() const {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "cruise %.1f wheelie %.0f bias %.1f tol %.1f look %.2f gasInAir %d flipAt %.1f "
                  "turn %.0f brakeDrop %.1f",
                  cruiseSpeed, wheelieLimit, airBias, tolerance, lookAhead, gasInAir ? 1 : 0,
                  flipMinHeight, flipTurn, brakeDrop);
    return buf;
}

// The same seed gives the same settings only while the order of the draws stays as it is. The two
// conditional settings use one draw or two, which shifts the draws after them.
BotParams RandomBotParams(uint64_t seed) {
    engine::SeededRandom rng(seed * 0x9E3779B97F4A7C15ull + 17);
    auto uniform = [&](float lo, float hi) {
        double u = static_cast<double>(rng.NextU64() >> 11) / 9007199254740992.0;
        return lo + static_cast<float>(u) * (hi - lo);
    };
    BotParams p;
    p.cruiseSpeed = uniform(9.0f, 26.0f);
    p.wheelieLimit = uniform(18.0f, 55.0f);
    p.airBias = uniform(-8.0f, 16.0f);
    p.tolerance = uniform(2.0f, 14.0f);
    p.lookAhead = uniform(0.05f, 0.35f);
    p.gasInAir = uniform(0.0f, 1.0f) < 0.6f;
    // At 100 the flip starts only with the ground more than 100 units below, which in effect turns
    // flips off for that try.
    p.flipMinHeight = uniform(0.0f, 1.0f) < 0.5f ? uniform(2.5f, 9.0f) : 100.0f;
    p.flipTurn = uniform(300.0f, 350.0f);
    p.brakeDrop = uniform(0.0f, 1.0f) < 0.3f ? uniform(3.0f, 12.0f) : 100.0f;
    return p;
}

// Think updates the take-off and flip state, so repeated calls within one step get the stored
// answer.
const bike::BikeControls& BotDriver::Decide() const {
    long step = race_.raceSteps();
    if (step != decidedAt_) {
        decidedAt_ = step;
        decided_ = Think();
    }
    return decided_;
}

bike::BikeControls BotDriver::Think() const {
    bike::BikeControls c;
    bike::BikePhysics* bike = race_.bikeController.get();
    engine::Rigidbody2D* body = bike ? bike->mainBody() : nullptr;
    if (!body) return c;
    float rotation = body->rotation();
    float pitch = Wrap180(rotation);
    float spin = body->angularVelocity();
    engine::Vector2 at = body->position();
    bool inAir = bike->InAir();
    Ground below = GroundBelow(at, bike->groundMask);

    // The first airborne step starts a new jump, which also drops a flip that a landing cut short.
    if (inAir && !wasInAir_) {
        takeoffRotation_ = rotation;
        flippedThisJump_ = false;
        inFlip_ = false;
    }
    wasInAir_ = inAir;

    if (!inAir) {
        float speed = bike->Speed();
        // Gas goes off at the wheelie limit, and beyond it the bike is also turned back towards
        // level; positive pitch is counter-clockwise.
        c.gas = speed < p_.cruiseSpeed && pitch < p_.wheelieLimit;
        if (pitch > p_.wheelieLimit) c.rotateClockwise = true;
        if (pitch < -p_.wheelieLimit) c.rotateCounterClockwise = true;
        // The probe starts 3 units ahead and 1 above the body, so brakeDrop is measured from that
        // raised point. At speed 6 or less the bike does not brake, so it can still roll over the
        // edge.
        Ground ahead = GroundBelow(at + engine::Vector2{3.0f, 1.0f}, bike->groundMask);
        if (ahead.found && ahead.distance > p_.brakeDrop && speed > 6.0f) {
            c.gas = false;
            c.brake = true;
        }
        return c;
    }

    c.gas = p_.gasInAir;
    if (!flippedThisJump_ && below.found && below.distance > p_.flipMinHeight) inFlip_ = true;
    if (inFlip_) {
        // This needs the unwrapped rotation: from a level take-off a wrapped angle stays below 180
        // and would not reach a flipTurn of 300. Taking off at 20 with a flipTurn of 320, the turn
        // is held until 340, then the levelling below takes over.
        if (rotation - takeoffRotation_ < p_.flipTurn) {
            c.rotateCounterClockwise = true;
            return c;
        }
        inFlip_ = false;
        flippedThisJump_ = true;
    }
    float target = below.found ? below.slope + p_.airBias : p_.airBias;
    // Aims at where the pitch will be after lookAhead seconds. With pitch 30, spin 60, lookAhead
    // 0.2, slope 10 and bias 4, this is 30 + 12 - 14 = 28, so a tolerance of 8 calls for a
    // clockwise turn. Wrapping picks the shorter way round.
    float predicted = Wrap180(pitch + spin * p_.lookAhead - target);
    if (predicted < -p_.tolerance) c.rotateCounterClockwise = true;
    if (predicted > p_.tolerance) c.rotateClockwise = true;
    return c;
}

BotSearchResult SearchBotRuns(const RaceSelection& selection, const BotSearch& search) {
    BotSearchResult out;
    std::string dataDir = (std::filesystem::temp_directory_path() / "flipline-bot").string();
    for (int i = 0; i < search.tries; ++i) {
        BotParams params =
            i == 0 ? BotParams{} : RandomBotParams(search.seed + static_cast<uint64_t>(i));
        engine::RuntimeOptions o;
        o.deterministic = true;
        o.randomSeed = 1;
        o.logToStderr = false;
        o.logToFile = false;
        o.allowExternalOpen = false;
        o.openAudioDevice = false;
        o.dataDir = dataDir;
        engine::Runtime runtime(o);
        // Declared before the session, which is given only a raw pointer to the driver, so the
        // driver outlives it.
        std::unique_ptr<BotDriver> driver;
        RaceSessionOptions so;
        so.selection = selection;
        so.maxRaceSeconds = search.maxRaceSeconds;
        so.makeInput = [&](const LevelController& race) {
            driver = std::make_unique<BotDriver>(race, params);
            return driver.get();
        };
        RaceSession session(so);
        session.Begin();
        RaceResult result = session.Run();
        if (search.onTry) search.onTry(i, params, result);
        if (!result.finished()) continue;
        ++out.finished;
        // Ties keep the earlier try. The recording is taken here because the session ends with
        // this pass of the loop.
        if (!out.found || result.time < out.best.result.time) {
            out.found = true;
            out.best = session.Recording();
            out.params = params;
        }
    }
    return out;
}

}  // namespace flipline
