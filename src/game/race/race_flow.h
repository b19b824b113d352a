#pragma once
// What the race tells the game's flow: a win with its stars and flips, a crash with where and
// what, the gate that lets the next race or garage load start, and the free revives. With the
// game manager up, the calls go to it; without it (a level opened on its own, tools, tests) a
// default logs every call and keeps the revive count.
#include <string>

namespace flipline {

class RaceFlow {
  public:
    virtual ~RaceFlow() = default;
    virtual void OnCompleteLevel(int star, int flip) = 0;
    // `useAds`: a revive at a checkpoint may be offered; `failLocation`: tens of metres.
    virtual void OnLose(bool useAds, int failLocation, const std::string& objName) = 0;
    // Opens the single-action gate (a win and the pause button open it).
    virtual void OpenSingleAction() = 0;
    // Free revives left in this race; every revive takes one (it may go below zero).
    virtual int reviveFreeCount() const = 0;
    virtual void UseRevive() = 0;
    // A level scene is open or loading (taps then give no click feedback).
    virtual bool isOnRace() const = 0;
};

// The flow of the current run: the installed one, else the game manager's when there is one,
// else the logging default.
RaceFlow& CurrentRaceFlow();
// Non-owning; null puts the default back.
void SetRaceFlow(RaceFlow* flow);

// The stand-in until the flow manager exists: logs and counts.
class LoggingRaceFlow : public RaceFlow {
  public:
    void OnCompleteLevel(int star, int flip) override;
    void OnLose(bool useAds, int failLocation, const std::string& objName) override;
    void OpenSingleAction() override;
    int reviveFreeCount() const override { return reviveFreeCount_; }
    void UseRevive() override { --reviveFreeCount_; }
    // While a race controller exists.
    bool isOnRace() const override;

  private:
    int reviveFreeCount_ = 1;
};

}  // namespace flipline
