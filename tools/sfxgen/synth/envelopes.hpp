#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "synth/audio.hpp"

namespace flipline::sfx {

// Breakpoint envelope. Each point says which level is reached at which time;
// curve > 1 eases in slowly (good for swells), curve < 1 moves fast first (good for decays).
class Envelope {
  public:
    struct Point {
        Point(double atSeconds, double toLevel, double shape = 1.0)
            : time(atSeconds), level(toLevel), curve(shape) {}

        double time;
        double level;
        double curve;
    };

    Envelope(std::initializer_list<Point> points) : points_(points) {}
    explicit Envelope(std::vector<Point> points) : points_(std::move(points)) {}

    double at(double seconds) const;
    Signal render(std::size_t samples) const;
    double endTime() const { return points_.empty() ? 0.0 : points_.back().time; }

  private:
    std::vector<Point> points_;
};

// Attack ramp, then an exponential fall with time constant tau: the shape of anything struck.
double strike(double seconds, double attackSeconds, double tauSeconds);
Signal strikeEnvelope(std::size_t samples, double attackSeconds, double tauSeconds);

// Classic keyboard envelope; the gate is how long the key is held.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;

    double at(double seconds, double gateSeconds) const;
    Signal render(double gateSeconds) const;  // includes the release tail
};

}  // namespace flipline::sfx
