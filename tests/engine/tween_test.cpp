/*
 * Checks easing curves as plain functions, then tweens running inside the engine. A tween reads
 * its start through a getter, writes through a setter and advances as Frames steps the runtime,
 * each frame being 1/60 second, so 30 frames cover half a second. The setters and callbacks
 * capture local variables by reference, so a tween must not be advanced once those variables are
 * gone. The later tests cover sequences, transform tweens and delayed calls on the same clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "support/runtime_fixture.h"

using namespace engine;

namespace {

using TweenTest = testing_support::RuntimeTest;

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The loop walks the numeric values between the two enumerators, so an ease placed between
    // them is covered without being listed.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-5f) << "ease " << i;
        EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-5f) << "ease " << i;
    }
}

TEST(EaseTest, ShapesInTheMiddle) {
    // The values follow from the curve formulas: OutCubic at 0.5 is 1 - 0.5^3 = 0.875, and
    // InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375. OutBounce first touches 1 at 1/2.75.
    struct Case {
        Ease ease;
        float at, expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},          {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutCubic, 0.75f, 0.9375f},    {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    };
    for (auto& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.at), c.expected, 1e-4f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f) << "back eases pull back first";
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f) << "and overshoot at the end";
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.2f), 1.0f) << "elastic eases spring past the end";
}

TEST(EaseTest, FlashCountDecidesTheEndValue) {
    // The third argument is the flash count. An odd count finishes on the end value and an even
    // one back at the start; with two, the first half rises to 1 and the second falls to 0.
    EXPECT_NEAR(EaseValue(Ease::Flash, 1.0f, 3.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::Flash, 1.0f, 2.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.5f, 2.0f), 1.0f, 1e-6f) << "peak between two flashes";
}

TEST_F(TweenTest, FloatTweenReachesItsEndAndCallsBack) {
    float v = 0.0f;
    std::vector<std::string> calls;
    DOTween::To<float>([&] { return v; }, [&](float x) { v = x; }, 10.0f, 0.5f)
        .SetEase(Ease::Linear)
        .OnStart([&] { calls.push_back("start"); })
        .OnComplete([&] { calls.push_back("complete"); });
    // 15 frames are 0.25 seconds, half the duration, so a linear run from 0 to 10 stands at 5.
    Frames(15);
    EXPECT_NEAR(v, 5.0f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0) << "auto-kill removes a finished tween";
}

TEST_F(TweenTest, StartValueIsReadAfterTheDelay) {
    float v = 0.0f;
    DOTween::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f)
        .SetDelay(0.5f)
        .SetEase(Ease::Linear);
    Frames(10);
    v = 0.5f;    // changed during the delay
    Frames(21);  // the delay ends on frame 30; one frame of the tween follows
    // One frame is a sixth of the 0.1 second duration, so the value is 0.5 + 0.5 / 6, about 0.583.
    // A start read at creation would give about 0.167 instead.
    EXPECT_NEAR(v, 0.5f + 0.5f * (1.0f / 60 / 0.1f), 1e-3f);
}

TEST_F(TweenTest, KillStopsWithoutCompletingUnlessAsked) {
    float a = 0, b = 0;
    bool aDone = false, bDone = false, aKilled = false;
    auto ta = DOTween::To<float>([&] { return a; }, [&](float x) { a = x; }, 1.0f, 1.0f)
                  .OnComplete([&] { aDone = true; })
                  .OnKill([&] { aKilled = true; });
    auto tb =
        DOTween::To<float>([&] { return b; }, [&](float x) { b = x; }, 1.0f, 1.0f).OnComplete([&] {
            bDone = true;
        });
    Frames(6);
    // A plain Kill leaves the value where it is and calls only OnKill; passing true first moves
    // the value to its end and calls OnComplete.
    ta.Kill();
    tb.Kill(true);
    EXPECT_FALSE(aDone);
    EXPECT_TRUE(aKilled);
    EXPECT_LT(a, 1.0f);
    EXPECT_TRUE(bDone);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FALSE(ta.IsActive());
    // Further frames must not change the value, which shows that the killed tween no longer writes
    // to it.
    float before = a;
    Frames(10);
    EXPECT_FLOAT_EQ(a, before);
    ta.SetEase(Ease::Linear).Complete();  // calls on a dead tween are harmless
}

TEST_F(TweenTest, CompleteJumpsToTheEndEvenBeforeStarting) {
    float v = 3.0f;
    bool done = false;
    auto t = DOTween::To<float>([&] { return v; }, [&](float x) { v = x; }, 7.0f, 2.0f)
                 .SetDelay(1.0f)
                 .OnComplete([&] { done = true; });
    // No frame has run and the one second delay is still pending, so Complete has to skip both the
    // delay and the start.
    t.Complete();
    EXPECT_FLOAT_EQ(v, 7.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, RewindAndRestart) {
    float v = 0;
    // Auto-kill is switched off because Rewind and Restart below need the tween to outlive its
    // end.
    auto t = DOTween::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
                 .SetEase(Ease::Linear)
                 .SetAutoKill(false);
    Frames(30);
    EXPECT_FLOAT_EQ(v, 1.0f);
    t.Rewind();
    EXPECT_FLOAT_EQ(v, 0.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(v, 0.0f) << "rewound tweens are paused";
    // Restart also ends the pause, so 15 frames bring the value halfway again.
    t.Restart();
    Frames(15);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsFrozen) {
    float scaled = 0, unscaled = 0;
    DOTween::To<float>([&] { return scaled; }, [&](float x) { scaled = x; }, 1.0f, 0.25f);
    DOTween::To<float>([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1.0f, 0.25f)
        .SetUpdate(true);
    Time::setTimeScale(0.0f);
    // 20 frames are a third of a second, longer than the 0.25 second tweens, so the unscaled one
    // finishes while the scaled one has not moved.
    Frames(20);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    struct Case {
        LoopType type;
        int frames;
        float expected;
    } cases[] = {
        {LoopType::Restart, 45, 0.5f},      // halfway into the second lap
        {LoopType::Yoyo, 45, 0.5f},         // halfway back
        {LoopType::Yoyo, 60, 0.0f},         // back at the start after two laps
        {LoopType::Incremental, 45, 1.5f},  // the second lap starts where the first ended
    };
    for (auto& c : cases) {
        float v = 0;
        DOTween::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type);
        Frames(c.frames);
        EXPECT_NEAR(v, c.expected, 1e-3f) << static_cast<int>(c.type) << " after " << c.frames;
        // Tweens checked after 45 frames still have 15 to run, and their setters refer to this
        // iteration's v. They must be gone before v is, or the next case would write to a dead
        // variable.
        DOTween::KillAll();
    }
}

TEST_F(TweenTest, KillAndCompleteByIdAndTarget) {
    float a = 0, b = 0;
    int target = 0;
    DOTween::To<float>([&] { return a; }, [&](float x) { a = x; }, 1.0f, 1.0f).SetId(7LL);
    DOTween::To<float>([&] { return b; }, [&](float x) { b = x; }, 1.0f, 1.0f).SetTarget(&target);
    EXPECT_TRUE(DOTween::IsTweening(TweenId(7LL)));
    // The return value is the number of tweens affected: one for the id, one for the target below,
    // and zero for an unknown id.
    EXPECT_EQ(DOTween::Complete(TweenId(7LL)), 1);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(DOTween::Kill(&target), 1);
    EXPECT_FALSE(DOTween::IsTweening(&target));
    EXPECT_EQ(DOTween::Kill(TweenId(std::string("nothing"))), 0);
}

TEST_F(TweenTest, SequenceRunsStepsInOrderWithCallbacksAndJoins) {
    auto* t = GameObject::Create("mover")->transform();
    std::vector<std::string> calls;
    float side = 0;
    // Both joined tweens fill the first half second, the callback fires at its end, and the second
    // move takes the next half second.
    DOTween::Sequence()
        .Append(DOMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Join(DOTween::To<float>([&] { return side; }, [&](float x) { side = x; }, 2.0f, 0.5f)
                  .SetEase(Ease::Linear))
        .AppendCallback([&] { calls.push_back("middle"); })
        .Append(DOMoveX(t, 3.0f, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { calls.push_back("done"); });
    Frames(15);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(side, 1.0f, 1e-3f);
    // At 45 frames the second move is halfway from 1 to 3, so x is 2. Had its start been read when
    // it was appended, x would be 1.5.
    Frames(30);
    EXPECT_NEAR(t->position().x, 2.0f, 1e-3f) << "the second move starts where the first ended";
    Frames(15);
    EXPECT_NEAR(t->position().x, 3.0f, 1e-3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"middle", "done"}));
}

TEST_F(TweenTest, TransformTweenDiesWithItsObject) {
    auto* g = GameObject::Create("gone");
    auto tw = DOMove(g->transform(), {5, 0, 0}, 1.0f);
    Frames(2);
    Object::Destroy(g);
    // The tween must end by itself once its object is destroyed, not go on writing to the
    // transform.
    Frames(2);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, PunchReturnsToTheStart) {
    auto* t = GameObject::Create("p")->transform();
    DOPunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 4, 1.0f);
    // Eight frames fall inside the punch, and 38 in total lie past its 30, where the scale must be
    // exactly 1 again.
    Frames(8);
    EXPECT_NE(t->localScale().x, 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
}

TEST_F(TweenTest, DelayedCallIgnoresTimeScaleByDefault) {
    int calls = 0;
    // The amounts 1 and 10 tell the two calls apart. Passing false makes the second follow scaled
    // time, so a total of 1 means that only the first one fired.
    DOVirtual::DelayedCall(0.25f, [&] { ++calls; });
    DOVirtual::DelayedCall(
        0.25f, [&] { calls += 10; }, false);
    Time::setTimeScale(0.0f);
    Frames(20);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, RotateFastTakesTheShortWay) {
    auto* t = GameObject::Create("r")->transform();
    t->setEulerAngles({0, 0, 350});
    // The short way is 20 degrees, through 360, and is at 0 halfway. The long way back would be at
    // 180.
    DORotate(t, {0, 0, 10}, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    float z = t->eulerAngles().z;
    // DeltaAngle is needed because a reading just under 360 is as close to zero as one just above
    // 0.
    EXPECT_NEAR(Mathf::DeltaAngle(z, 0.0f), 0.0f, 0.05f) << "350 -> 10 passes through 0, got " << z;
}

TEST_F(TweenTest, PathVisitsThePoints) {
    auto* t = GameObject::Create("path")->transform();
    // The object starts at the origin, so the path has two legs of length 1 and half the time
    // brings it exactly to the corner.
    DOPath(t, {{1, 0, 0}, {1, 1, 0}}, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(t->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(t->position().y, 0.0f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(t->position().y, 1.0f, 1e-3f);
}

}  // namespace
