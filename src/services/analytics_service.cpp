/*
 * Validates analytics events on the calling thread and hands them to an EventWriter that queues
 * and writes them, while a DelayedWorker answers dependency checks later through a Promise. Apply
 * turns options into a path, a session id and a new writer; construction and Configure both go
 * through it. The worker is kept across such changes. Flush, Shutdown, PauseWriting and
 * ResumeWriting pass straight to the current writer.
 */
#include "services/analytics_service.h"

#include <random>
#include <stdexcept>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/random.h"
#include "services/analytics_names.h"
#include "services/detail/delayed_worker.h"
#include "services/detail/event_writer.h"
#include "services/event_files.h"

namespace services {

namespace {

// From the system's entropy, not the engine's seeded random: every start of the game must get
// a new id, also in deterministic runs, and the game's random sequence must not shift.
std::string NewSessionId() {
    std::random_device entropy;
    // random_device yields 32 bits a draw, so each half takes two.
    auto next64 = [&] { return (uint64_t(entropy()) << 32) | entropy(); };
    engine::Guid id{next64(), next64()};
    // Marks the id as a random (version 4) UUID: hi ending in 0xABCD ends in 0x4BCD afterwards,
    // and the top two bits of lo become 10, so a leading byte 0xFF turns into 0xBF.
    id.hi = (id.hi & ~0xF000ull) | 0x4000ull;
    id.lo = (id.lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    return id.ToString();
}

std::string ResolveEventsPath(const std::string& given) {
    if (!given.empty()) return given;
    if (!engine::Runtime::TryCurrent())
        throw std::logic_error("AnalyticsService needs a running Runtime or an events path");
    return EventsFileIn(engine::Application::persistentDataPath());
}

// The reason an event is refused, or empty when its names are fine.
std::string NameProblem(std::string_view name, const std::vector<EventParameter>& parameters) {
    // Only the first problem is reported: the event name, then the parameters in order.
    if (!IsValidAnalyticsName(name)) return "the event name is invalid";
    for (const EventParameter& p : parameters)
        if (!IsValidAnalyticsName(p.name)) return "parameter name '" + p.name + "' is invalid";
    return {};
}

}  // namespace

AnalyticsService& AnalyticsService::Get() {
    return engine::Runtime::Current().Service<AnalyticsService>();
}

AnalyticsService::AnalyticsService() : AnalyticsService(Options{}) {}

AnalyticsService::AnalyticsService(Options options)
    : worker_(std::make_unique<detail::DelayedWorker>("flipline-analyt")) {
    Apply(std::move(options));
}

AnalyticsService::~AnalyticsService() {
    worker_.reset();  // answers what is still waiting
    writer_.reset();  // writes what is queued
}

void AnalyticsService::Configure(Options options) {
    // Apply builds the new writer before the assignment destroys the old one; stopping the old one
    // first keeps both from writing at once, perhaps to the same path.
    if (writer_) writer_->Stop();
    Apply(std::move(options));
}

void AnalyticsService::Apply(Options options) {
    options_ = std::move(options);
    eventsPath_ = ResolveEventsPath(options_.eventsPath);
    sessionId_ = options_.sessionId.empty() ? NewSessionId() : options_.sessionId;
    detail::EventWriterOptions w;
    w.path = eventsPath_;
    w.session = sessionId_;
    w.capacity = options_.queueCapacity;
    w.rotateBytes = options_.rotateBytes;
    w.keepRotated = options_.keepRotated;
    writer_ = std::make_unique<detail::EventWriter>(std::move(w));
}

Task<DependencyStatus> AnalyticsService::CheckDependenciesAsync() {
    Promise<DependencyStatus> promise;
    // The job gets its own copies, so it reads no member from the worker thread and a later
    // Configure does not change a pending answer.
    DependencyStatus outcome = options_.dependencyOutcome;
    worker_->Post(options_.dependencyLatency, [promise, outcome] {
        if (outcome != DependencyStatus::Available)
            engine::Debug::LogWarning(std::string("[Analytics] dependencies unavailable: ") +
                                      DependencyStatusName(outcome));
        promise.Complete(outcome);
    });
    return promise.task();
}

bool AnalyticsService::LogEvent(std::string_view name, std::vector<EventParameter> parameters) {
    if (std::string problem = NameProblem(name, parameters); !problem.empty()) {
        engine::Debug::LogWarning("[Analytics] dropped event '" + std::string(name) + "': " +
                                  problem + " (a letter, then letters, digits or _, at most 40)");
        return false;
    }
    // The queue gets an owned string, since the caller's view may end before the event is written.
    return writer_->Push(std::string(name), std::move(parameters));
}

void AnalyticsService::Flush() {
    writer_->Flush();
}

void AnalyticsService::Shutdown() {
    writer_->Stop();
}

void AnalyticsService::PauseWriting() {
    writer_->Hold();
}

void AnalyticsService::ResumeWriting() {
    writer_->Release();
}

}  // namespace services
