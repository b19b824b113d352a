#pragma once
// Internal: the live tweens of the runtime and their updates.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace engine {

class TweenSystem {
  public:
    TweenSystem() = default;
    ~TweenSystem();
    static TweenSystem& Get();

    std::shared_ptr<Tween> Add(std::shared_ptr<Tween> t);
    void Update(TweenUpdate type, float dt, float unscaledDt);
    // Runs `action` on every live, free-standing tween that `match` accepts; returns how many.
    int ForEach(const std::function<bool(const Tween&)>& match,
                const std::function<void(Tween&)>& action);
    int KillAll(bool complete);
    int activeCount() const;
    int playingCount() const;

    Ease defaultEase = Ease::OutQuad;

  private:
    void Compact();
    std::vector<std::shared_ptr<Tween>> tweens_;
    int depth_ = 0;
};

}  // namespace engine
