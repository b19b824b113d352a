/*
 * Runs posted jobs on one thread, earliest due first. Post queues a job under the mutex and wakes
 * Loop, which sleeps until the top job is due and then runs it unlocked. The destructor sets a
 * stop flag that cancels the remaining delays, and the thread ends only once the queue is empty.
 */
#include "services/detail/delayed_worker.h"

#include <pthread.h>

#include "engine/log.h"

namespace services::detail {

DelayedWorker::DelayedWorker(std::string name)
    : name_(std::move(name)), log_(engine::Debug::CurrentLogger()) {
    thread_ = std::thread([this] { Loop(); });
}

DelayedWorker::~DelayedWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void DelayedWorker::Post(std::chrono::milliseconds delay, std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push(Job{std::chrono::steady_clock::now() + delay, nextOrder_++, std::move(job)});
    }
    changed_.notify_all();
}

void DelayedWorker::Loop() {
    pthread_setname_np(pthread_self(), name_.substr(0, 15).c_str());
    engine::Debug::BindThreadLogger(log_);
    std::unique_lock lock(mutex_);
    while (true) {
        if (jobs_.empty()) {
            if (stopping_) return;
            changed_.wait(lock);
            continue;
        }
        // A copy: the queue may grow (and move its storage) while we wait unlocked.
        const auto due = jobs_.top().due;
        // A newly posted job ends this wait early and the top is read again, since the new job may
        // be due sooner.
        if (!stopping_ && due > std::chrono::steady_clock::now()) {
            changed_.wait_until(lock, due);
            continue;
        }
        // top() is const, hence the cast. Only `run` is moved out, so `due` and `order` stay
        // intact for the comparisons pop() makes.
        std::function<void()> run = std::move(const_cast<Job&>(jobs_.top()).run);
        jobs_.pop();
        // Unlocked so that the job may itself call Post.
        lock.unlock();
        try {
            run();
        } catch (const std::exception& e) {
            engine::Debug::LogException("[Services] " + name_ + ": " + e.what());
        }
        lock.lock();
    }
}

}  // namespace services::detail
