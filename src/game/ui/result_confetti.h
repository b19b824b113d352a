#pragma once
// Confetti raining down the result screen of a win: flakes of the game's bright colours fall
// from above the screen, drifting and fluttering, between the dim layer and the card so they
// frame it without covering a word or a button. Runs on unscaled time (it plays on while an
// advertisement holds the game) and draws from its own seeded generator, never the game's.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math/vector2.h"
#include "engine/random.h"

namespace engine {
class RectTransform;
}

namespace flipline {

class ResultConfetti;
ResultConfetti* MakeResultConfetti(engine::RectTransform* panel);

class ResultConfetti : public engine::Behaviour {
  public:
    static constexpr int kFlakes = 70;
    // How long flakes keep starting from the top; the last ones fall out after it.
    static constexpr float kShowerSeconds = 1.6f;

    // Starts a shower (again from the top if one is falling).
    void Play();
    // Flakes on screen now.
    int falling() const;
    const std::vector<engine::RectTransform*>& flakes() const { return flakes_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    friend ResultConfetti* MakeResultConfetti(engine::RectTransform* panel);
    struct Flake {
        engine::Vector2 velocity;
        float delay = 0.0f;  // before it starts to fall
        float phase = 0.0f;  // of its flutter, in turns
        float spin = 0.0f;   // degrees per second
        bool done = true;
    };
    void Launch(size_t i);
    float Unit();

    std::vector<engine::RectTransform*> flakes_;
    std::vector<Flake> state_;
    std::unique_ptr<engine::SeededRandom> random_;
    float clock_ = 0.0f;
};

// MakeResultConfetti(panel): the confetti layer, filling `panel`, drawn just over the
// panel's first child (its dim layer).

}  // namespace flipline
