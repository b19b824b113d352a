#pragma once
// What the race shows on the in-race screen: the level label at the start, the timer every
// frame of a running race and the flip badge on every flip.
namespace flipline {

class IRaceScreen {
  public:
    virtual ~IRaceScreen() = default;
    virtual void OnStartGame(int level) = 0;
    virtual void SetTimerText(float seconds) = 0;
    virtual void FlipAnim() = 0;
};

}  // namespace flipline
