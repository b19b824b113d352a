#pragma once
// The four controls of the bike, and where touch controls come from.
namespace bike {

// Answers whether each on-screen control is held; read before each physics step (and each frame).
class ITouchInputSource {
  public:
    virtual ~ITouchInputSource() = default;
    virtual bool GasPressed() const = 0;
    virtual bool BrakePressed() const = 0;
    virtual bool RotateCounterClockwisePressed() const = 0;
    virtual bool RotateClockwisePressed() const = 0;
};

struct BikeControls {
    bool gas = false;
    bool brake = false;
    bool rotateCounterClockwise = false;
    bool rotateClockwise = false;
    bool any() const { return gas || brake || rotateCounterClockwise || rotateClockwise; }
};

}  // namespace bike
