#pragma once
// Internal: the bounded queue between the game's threads and the events file, and the thread
// that writes it. Push never waits for the disk; when the queue is full the event is dropped.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/analytics_event.h"

namespace engine {
class Logger;
}

namespace services::detail {

struct EventWriterOptions {
    std::string path;
    std::string session;
    size_t capacity = 4096;
    uint64_t rotateBytes = 4u << 20;
    int keepRotated = 3;
};

class EventWriter {
  public:
    explicit EventWriter(EventWriterOptions options);
    // Writes what is queued and stops.
    ~EventWriter();
    EventWriter(const EventWriter&) = delete;
    EventWriter& operator=(const EventWriter&) = delete;

    // Numbers and queues the event; false when it was dropped because the queue is full (the
    // first drop of a run of drops logs a warning). Starts the writing thread when needed.
    bool Push(std::string name, std::vector<EventParameter> params);

    // Returns once everything pushed before the call is in the file. Lifts a Hold.
    void Flush();
    // Writes what is queued and ends the thread; a later Push starts a new one.
    void Stop();

    // While held, the thread takes nothing off the queue, so it fills up.
    void Hold();
    void Release();

  private:
    struct Pending {
        std::chrono::system_clock::time_point time;
        int64_t seq;
        std::string name;
        std::vector<EventParameter> params;
    };

    void Loop();
    void StartLocked();
    void WriteBatch(std::deque<Pending>& batch);

    const EventWriterOptions options_;
    // The log of the run that made it, for the writing thread's warnings.
    const std::shared_ptr<engine::Logger> log_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable written_;
    std::deque<Pending> queue_;
    int64_t lastSeq_ = 0;     // the last number given out
    int64_t writtenSeq_ = 0;  // the last number written (or given up on)
    bool held_ = false;
    bool stopping_ = false;
    bool warnedFull_ = false;  // a run of drops warns once
    std::thread thread_;
    std::mutex stopMutex_;  // one Stop at a time

    // Only the writing thread touches these.
    bool warnedWrite_ = false;
};

}  // namespace services::detail
