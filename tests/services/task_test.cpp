/*
 * Pairs a promise with its task, hangs continuations on the task, completes the promise, often
 * from a worker thread, and checks where and when the continuations ran. The flags and counters
 * they write are plain locals, so a join, or Wait itself, has to order the worker's writes before
 * the test reads them. Main-thread continuations run from the frame loop, which the fixture steps
 * through Frames.
 */
#include "services/task.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/log.h"
#include "support/runtime_fixture.h"

using services::Promise;
using services::Task;

namespace {

using TaskTest = testing_support::RuntimeTest;

TEST_F(TaskTest, ContinuationsRunOnTheCompletingThreadOrAtOnceWhenAlreadyDone) {
    Promise<int> promise;
    Task<int> task = promise.task();
    std::thread::id before, after;
    int seen = 0;
    task.ContinueWith([&](const int& v) {
        before = std::this_thread::get_id();
        seen = v;
    });
    std::thread worker([&] { promise.Complete(7); });
    worker.join();
    EXPECT_EQ(seen, 7);
    // A finished worker's id may be reused, but never for the main thread, which is still alive.
    EXPECT_NE(before, std::this_thread::get_id());

    task.ContinueWith([&](const int&) { after = std::this_thread::get_id(); });
    EXPECT_EQ(after, std::this_thread::get_id());
    EXPECT_EQ(task.Result(), 7);
}

TEST_F(TaskTest, WaitReturnsOnlyOnceTheWaitingContinuationsHaveRun) {
    Promise<int> promise;
    Task<int> task = promise.task();
    bool continued = false;  // no atomic: Wait must order it
    task.ContinueWith([&](const int&) {
        // The sleep opens a gap after the result is stored: a Wait that returned on the result
        // alone would find the flag still false.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continued = true;
    });
    std::thread worker([&] { promise.Complete(1); });
    ASSERT_TRUE(task.Wait());
    EXPECT_TRUE(continued);
    worker.join();
}

TEST_F(TaskTest, MainThreadContinuationWaitsForTheNextFrame) {
    Promise<void> promise;
    Task<void> task = promise.task();
    std::thread::id ranOn;
    int runs = 0;
    task.ContinueOnMainThread([&] {
        ranOn = std::this_thread::get_id();
        ++runs;
    });
    std::thread worker([&] { promise.Complete(); });
    // Joining first means completion is over, so a zero count shows the continuation was queued,
    // not merely late.
    worker.join();
    EXPECT_EQ(runs, 0) << "must not run on the worker";
    Frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    // Even when the task is done already, the continuation belongs to the frame, not the call.
    task.ContinueOnMainThread([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    Frames(1);
    EXPECT_EQ(runs, 2);
}

TEST_F(TaskTest, FirstCompletionWinsAndEarlyResultReadsThrow) {
    Promise<std::string> promise;
    Task<std::string> task = promise.task();
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_THROW(task.Result(), std::logic_error);
    EXPECT_FALSE(task.Wait(std::chrono::milliseconds(1)));
    promise.Complete("first");
    promise.Complete("second");
    EXPECT_TRUE(task.Wait(std::chrono::milliseconds(1)));
    EXPECT_EQ(task.Result(), "first");
    // A default-constructed task has no promise behind it, so even the status query throws.
    EXPECT_THROW(Task<int>().IsCompleted(), std::logic_error);
}

TEST_F(TaskTest, AThrowingContinuationIsLoggedAndTheOthersStillRun) {
    engine::LogCapture log;
    Promise<int> promise;
    bool secondRan = false;
    // Registered first, so an exception that escaped the run of continuations would leave
    // secondRan false.
    promise.task().ContinueWith([](const int&) { throw std::runtime_error("boom"); });
    promise.task().ContinueWith([&](const int&) { secondRan = true; });
    std::thread worker([&] { promise.Complete(1); });
    worker.join();
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "boom"));
}

}  // namespace
