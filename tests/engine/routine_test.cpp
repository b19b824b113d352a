/*
 * Tests coroutine-based routines: when they start, what resumes them, how they nest, and what
 * stops them. A host component offers small routines that write to its trace before and after each
 * wait; a test starts one, steps frames and compares the trace or the returned handle's done
 * state. Routines belong to the component that started them, so deactivating or destroying its
 * object ends them. Further tests cover work handed over from another thread and the release of
 * nested coroutine frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dispatcher.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "support/runtime_fixture.h"

using namespace engine;

namespace {

class Host : public Behaviour {
  public:
    std::vector<std::string> trace;
    bool flag = false;

    // The frame number in the trace shows exactly when the wait ended, not just that it did.
    Routine Seconds(float s) {
        trace.push_back("begin");
        co_await WaitForSeconds(s);
        trace.push_back("end@" + std::to_string(Time::frameCount()));
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime(s);
        trace.push_back("real@" + std::to_string(Time::frameCount()));
    }
    Routine Frames() {
        trace.push_back("f" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        trace.push_back("f" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        trace.push_back("f" + std::to_string(Time::frameCount()));
    }
    // Both predicates read the live member through this, so a test can steer the routine by
    // changing flag between frames.
    Routine Until() {
        co_await WaitUntil([this] { return flag; });
        trace.push_back("until");
        co_await WaitWhile([this] { return flag; });
        trace.push_back("while");
    }
    Routine Inner() {
        trace.push_back("inner-begin");
        co_await NextFrame();
        trace.push_back("inner-end");
    }
    Routine Outer() {
        trace.push_back("outer-begin");
        co_await Inner();
        trace.push_back("outer-end");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        trace.push_back("eof");
    }
    // Has no end of its own, so a done handle must mean that something stopped it.
    Routine Forever() {
        for (;;) {
            trace.push_back("tick");
            co_await NextFrame();
        }
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }
};

class RoutineTest : public testing_support::RuntimeTest {
  protected:
    Host* host = nullptr;
    void SetUp() override {
        RuntimeTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWait) {
    host->StartCoroutine(host->Frames());
    // The first entry carries frame 0 because the body runs inside StartCoroutine up to its first
    // wait, before any frame.
    EXPECT_EQ(host->trace, (std::vector<std::string>{"f0"}));
    Frames(2);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"f0", "f1", "f2"}));
}

TEST_F(RoutineTest, WaitForSecondsCountsGameTime) {
    Coroutine c = host->StartCoroutine(host->Seconds(0.5f));
    Frames(29);  // 29/60 s
    EXPECT_FALSE(c.done());
    Frames(1);  // 30/60 s = 0.5 s
    EXPECT_TRUE(c.done());
    EXPECT_EQ(host->trace.back(), "end@30");
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeButNotRealtimeWaits) {
    Coroutine game = host->StartCoroutine(host->Seconds(0.25f));
    Coroutine real = host->StartCoroutine(host->Realtime(0.25f));
    Time::setTimeScale(0.0f);
    // Sixty frames are a full second of real time, well past the 0.25 s wait, but no game time
    // passes at scale 0.
    Frames(60);
    EXPECT_FALSE(game.done());
    EXPECT_TRUE(real.done());
    Time::setTimeScale(1.0f);
    // 15/60 s is exactly the 0.25 s that the game-time wait still needs, as none of it was used up
    // during the freeze.
    Frames(15);
    EXPECT_TRUE(game.done());
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileCheckOncePerFrame) {
    Coroutine c = host->StartCoroutine(host->Until());
    Frames(3);
    EXPECT_TRUE(host->trace.empty());
    host->flag = true;
    Frames(1);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"until"}));
    // The routine has moved on to WaitWhile, which holds for as long as the flag stays true.
    Frames(2);
    EXPECT_FALSE(c.done());
    host->flag = false;
    Frames(1);
    EXPECT_TRUE(c.done());
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    host->StartCoroutine(host->Outer());
    // Starting the outer routine also enters the inner one at once; both run before the first
    // frame.
    EXPECT_EQ(host->trace, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    Frames(1);
    // The caller continues in the same frame in which the inner routine ends, with no extra frame
    // between them.
    EXPECT_EQ(host->trace,
              (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST_F(RoutineTest, WaitingForAnotherRoutine) {
    Coroutine worker = host->StartCoroutine(host->Seconds(0.1f));
    // The handle and trace come in as parameters, not captures: a coroutine frame keeps its
    // parameters, while captures live in the lambda object and would dangle if that went first.
    auto waiter = [](Coroutine other, std::vector<std::string>& trace) -> Routine {
        co_await other;
        trace.push_back("after-worker");
    };
    Coroutine w = host->StartCoroutine(waiter(worker, host->trace));
    // The worker needs 0.1 s, which is 6 frames, so after 5 both are still waiting, and 8 leave
    // room for the waiter to follow.
    Frames(5);
    EXPECT_FALSE(w.done());
    Frames(3);
    EXPECT_TRUE(worker.done());
    EXPECT_TRUE(w.done());
    EXPECT_EQ(host->trace.back(), "after-worker");
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    host->StartCoroutine(host->EndOfFrame());
    Frames(1);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"eof"}));
}

TEST_F(RoutineTest, StopOneStopAllAndDeactivationStopRoutines) {
    Coroutine a = host->StartCoroutine(host->Forever());
    Coroutine b = host->StartCoroutine(host->Forever());
    host->StopCoroutine(a);
    EXPECT_TRUE(a.done());
    EXPECT_FALSE(b.done());
    host->StopAllCoroutines();
    EXPECT_TRUE(b.done());

    Coroutine c = host->StartCoroutine(host->Forever());
    // Deactivating the object stops its routines immediately, without waiting for a frame.
    host->gameObject()->SetActive(false);
    EXPECT_TRUE(c.done());
    LogCapture log;
    // The refused start returns an empty handle, which tests false, and logs an error.
    EXPECT_FALSE(host->StartCoroutine(host->Forever()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
    Coroutine c = host->StartCoroutine(host->Forever());
    host->setEnabled(false);
    Frames(2);
    EXPECT_FALSE(c.done());
    // One tick comes from the start itself and one from each of the two frames.
    EXPECT_EQ(std::count(host->trace.begin(), host->trace.end(), "tick"), 3);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    Coroutine c = host->StartCoroutine(host->Forever());
    Object::Destroy(host->gameObject());
    Frames(1);
    EXPECT_TRUE(c.done());
    Frames(3);  // the destroyed frames are never resumed
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    LogCapture log;
    Coroutine c = host->StartCoroutine(host->Throws());
    Frames(1);
    EXPECT_TRUE(c.done());
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "routine broke"));
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    auto self = [](Host* h, Coroutine* handle) -> Routine {
        // This wait is what makes the handle usable: the body first runs inside StartCoroutine,
        // before the result has been assigned to the caller's variable.
        co_await NextFrame();
        h->StopCoroutine(*handle);
        h->trace.push_back("after-stop");  // runs on to the next wait, as a stop is deferred
        co_await NextFrame();
        h->trace.push_back("never");
    };
    Coroutine handle;
    handle = host->StartCoroutine(self(host, &handle));
    Frames(3);
    EXPECT_TRUE(handle.done());
    EXPECT_EQ(host->trace, (std::vector<std::string>{"after-stop"}));
}

TEST_F(RoutineTest, DispatcherRunsWorkFromOtherThreadsOnTheNextFrame) {
    std::vector<std::string> seen;
    std::thread worker([&] {
        MainThreadDispatcher::Enqueue([&] { seen.push_back("action"); });
        // The lambda is called right here, but a routine's body does not run until it is started,
        // so nothing is written from the worker thread. The vector is passed as an argument
        // because the temporary lambda is gone by the time the body runs.
        MainThreadDispatcher::Enqueue([](std::vector<std::string>& out) -> Routine {
            out.push_back("routine-start");
            co_await NextFrame();
            out.push_back("routine-end");
        }(seen));
    });
    // Joining first guarantees that both items are queued before the frame, and that the vector is
    // not touched by two threads.
    worker.join();
    EXPECT_TRUE(seen.empty());
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"action", "routine-start"}));
    Frames(1);
    EXPECT_EQ(seen.back(), "routine-end");
}

}  // namespace

namespace {

// A predicate that owns a share of its state, awaited twice from a nested routine.
engine::Routine WaitForFlag(std::shared_ptr<bool> flag) {
    // Capturing by value gives the predicate its own share of the flag, and each wait may hold a
    // further copy.
    auto set = [flag] { return *flag; };
    co_await engine::WaitUntil(set);
    co_await engine::WaitUntil(set);
}

// Holds one more share for its whole life and raises the counter after each nested call, so 2
// means that it ran to its end.
engine::Routine Outer(std::shared_ptr<bool> flag, int* steps) {
    co_await WaitForFlag(flag);
    ++*steps;
    co_await WaitForFlag(flag);
    ++*steps;
}

TEST_F(RoutineTest, NestedRoutinesWithCapturedArgumentsAreFreedOnce) {
    auto flag = std::make_shared<bool>(false);
    int steps = 0;
    host->StartCoroutine(Outer(flag, &steps));
    Frames(2);
    *flag = true;
    // Two calls with two waits each make four waits, yet three frames are enough, because a wait
    // whose condition already holds need not cost a frame of its own.
    Frames(3);
    EXPECT_EQ(steps, 2);
    // Only the test's own pointer may remain. A leaked frame would leave the count above 1, and a
    // frame destroyed twice would release a share too many.
    EXPECT_EQ(flag.use_count(), 1) << "every frame that held the flag is gone";
}

}  // namespace
