#pragma once
// Runs a driver script inside the game: one step at a time, on the game's own frames, from an
// object kept across scene loads. The first step runs after the game's first frame. When the
// script ends (or says `quit`) the game quits with 0; a failed step reports
//   script FILE:LINE: step "...": what failed
// and the game quits with 1. A script that runs longer than its time limit fails in the step
// it is in, and so does one whose game quits before the script ends.
#include <functional>
#include <string>

#include "engine/component.h"
#include "game/driver/script.h"

namespace flipline::driver {

class ScriptDriver : public engine::Behaviour {
  public:
    struct Options {
        // Unscaled seconds for the whole script (so a paused game still runs out of time).
        double timeLimit = 600.0;
        // Gets the failure line; by default it goes to standard error.
        std::function<void(const std::string&)> report;
    };
    enum class Outcome { Running, Passed, Failed };

    // Makes the driver with the built-in probes and starts the script.
    static ScriptDriver* Launch(Script script, Options options);

    Outcome outcome() const { return outcome_; }
    int exitCode() const { return outcome_ == Outcome::Failed ? 1 : 0; }
    // The failure line, once failed.
    const std::string& failure() const { return failure_; }

  protected:
    void Update() override;
    void OnApplicationQuit() override;

  private:
    engine::Routine RunSteps();
    engine::Routine Perform(const step::TapObject& s);
    engine::Routine Perform(const step::TapPoint& s);
    engine::Routine Perform(const step::HoldKey& s);
    engine::Routine Perform(const step::SetKey& s);
    engine::Routine Perform(const step::SetPad& s);
    engine::Routine Perform(const step::WaitFrames& s);
    engine::Routine Perform(const step::WaitTime& s);
    engine::Routine Perform(const step::WaitUntil& s);
    engine::Routine Perform(const step::SetClock& s);
    engine::Routine Perform(const step::SetOnline& s);
    engine::Routine Perform(const step::SetBackground& s);
    engine::Routine Perform(const step::Screenshot& s);
    engine::Routine Perform(const step::Check& s);
    engine::Routine Perform(const step::Ride& s);
    engine::Routine Perform(const step::Quit& s);
    engine::Routine Perform(const step::AdNetworkSetting& s);
    engine::Routine Perform(const step::ConsentSetting& s);
    engine::Routine Perform(const step::SetLanguage& s);
    engine::Routine Perform(const step::ReviewSetting& s);
    engine::Routine Tap(engine::Vector2 point);

    void Fail(const std::string& why);
    void Finish(Outcome outcome);

    Script script_;
    Options options_;
    size_t current_ = 0;
    double startedAt_ = 0;
    Outcome outcome_ = Outcome::Running;
    std::string failure_;
};

}  // namespace flipline::driver
