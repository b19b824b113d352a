// Cost of one engine frame with many live objects that update, run routines and tween.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "support/runtime_fixture.h"

using namespace engine;

namespace {

class Spinner : public Behaviour {
  public:
    float angle = 0.0f;
    void Update() override {
        // A fixed 1.44 degrees per Update, independent of the frame's real length.
        angle += 90.0f * 0.016f;
        transform()->setLocalEulerAngles({0, 0, angle});
    }
    Routine Bob() {
        for (;;) {
            co_await WaitForSeconds(0.1f);
            // Reads the position back and changes only y, so the tween's x movement is kept.
            Vector3 p = transform()->localPosition();
            transform()->setLocalPosition({p.x, std::sin(angle) * 0.1f, p.z});
        }
    }
};

void BM_FrameWithObjects(benchmark::State& state) {
    std::string dir = testing_support::MakeTempDir("bench");
    Runtime rt(testing_support::TestOptions(dir));
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* g = GameObject::Create("obj");
        auto* s = g->AddComponent<Spinner>();
        s->StartCoroutine(s->Bob());
        // Infinite yoyo loops keep the tweens running however many iterations are timed.
        DOMoveX(g->transform(), float(i % 10), 2.0f).SetLoops(-1, LoopType::Yoyo);
    }
    // Two untimed frames take the first-frame start-up work out of the measurement.
    rt.RunFrames(2);
    for (auto _ : state)
        rt.RunFrame();
    // Reports throughput per object rather than per frame.
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["objects"] = count;
}

BENCHMARK(BM_FrameWithObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
