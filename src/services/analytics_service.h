#pragma once
// The local analytics service: a dependency check, and events appended as JSON lines to
// `analytics/events.jsonl` in the data folder (format in services/event_format.h).
//
//   auto& analytics = services::AnalyticsService::Get();   // on the main thread
//   analytics.CheckDependenciesAsync().ContinueOnMainThread([](services::DependencyStatus s) {
//       if (s == services::DependencyStatus::Available) ...;
//   });
//   analytics.LogEvent("level_start", {{"level_id", 4}, {"mode", "career"}});
//
// LogEvent may be called from any thread and never waits for the disk: events go through a
// bounded queue to a writing thread. When the queue is full the event is dropped and one
// warning is logged for the whole run of drops. An event whose name, or any of whose parameter
// names, breaks the naming rule (services/analytics_names.h) is dropped with a warning naming
// it: a misspelt event should be noticed, not quietly recorded under a name no report expects.
// Nothing queued is lost on a normal quit: Flush and Shutdown write everything, and so does the
// service's end with the Runtime.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/analytics_event.h"
#include "services/dependency_status.h"
#include "services/task.h"

namespace services {

namespace detail {
class DelayedWorker;
class EventWriter;
}  // namespace detail

class AnalyticsService {
  public:
    struct Options {
        std::string eventsPath;  // empty: analytics/events.jsonl in the data folder
        size_t queueCapacity = 4096;
        uint64_t rotateBytes = 4u << 20;  // events.jsonl moves to events.1.jsonl past this size
        int keepRotated = 3;              // older files kept
        // What the dependency check answers; anything but Available makes it fail.
        DependencyStatus dependencyOutcome = DependencyStatus::Available;
        std::chrono::milliseconds dependencyLatency{25};
        std::string sessionId;  // empty: a fresh random id
    };

    // This run's service. Call on the main thread; the reference may then be used anywhere
    // until the Runtime ends.
    static AnalyticsService& Get();

    // Needs a running Runtime unless `eventsPath` is given.
    AnalyticsService();
    explicit AnalyticsService(Options options);
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Writes what is queued to the old file, then uses the new options (and session id). Call
    // on the main thread before other threads log.
    void Configure(Options options);

    const std::string& sessionId() const { return sessionId_; }
    const std::string& eventsPath() const { return eventsPath_; }

    // Answers on the service's worker thread after `dependencyLatency`.
    Task<DependencyStatus> CheckDependenciesAsync();

    // True when the event was queued; false when it was dropped (bad name, full queue).
    bool LogEvent(std::string_view name, std::vector<EventParameter> parameters = {});

    // Returns once everything logged before the call is in the file.
    void Flush();
    // Flushes and ends the writing thread; a later LogEvent starts it again.
    void Shutdown();

    // Stops the writer from taking events off the queue until ResumeWriting (or a Flush):
    // lets a test fill the queue, or a stall in the disk be shown.
    void PauseWriting();
    void ResumeWriting();

  private:
    void Apply(Options options);

    Options options_;
    std::string eventsPath_;
    std::string sessionId_;
    std::unique_ptr<detail::EventWriter> writer_;
    std::unique_ptr<detail::DelayedWorker> worker_;
};

}  // namespace services
