#pragma once
// Where frame times come from: the wall clock, or a fixed step for tests and fast headless runs.
#include <chrono>
#include <memory>

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since the clock started.
    virtual double Now() = 0;
    // Seconds the frame that just ended took (the deterministic clock returns its step).
    virtual double FrameTime() = 0;
    // True when the engine should pace frames to the target rate.
    virtual bool paced() const = 0;
};

class WallClock final : public Clock {
  public:
    WallClock() : start_(std::chrono::steady_clock::now()), last_(0.0) {}
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    double FrameTime() override {
        double now = Now();
        double dt = now - last_;
        last_ = now;
        return dt;
    }
    bool paced() const override { return true; }

  private:
    std::chrono::steady_clock::time_point start_;
    double last_;
};

class FixedStepClock final : public Clock {
  public:
    explicit FixedStepClock(double step) : step_(step) {}
    double Now() override { return now_; }
    double FrameTime() override {
        now_ += step_;
        return step_;
    }
    bool paced() const override { return false; }
    void setStep(double s) { step_ = s; }

  private:
    double step_;
    double now_ = 0.0;
};

}  // namespace engine
