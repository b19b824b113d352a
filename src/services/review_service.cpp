/*
 * Simulates an in-app review flow whose outcome and delay come from settings. Get() builds the
 * run's service and reads review.json through ParseReviewSettings, keeping the defaults if there
 * is none or it is broken. RequestReviewFlow and LaunchReviewFlow decide their answer at once
 * under the state's mutex, then post it to a worker that calls back after the configured latency.
 * The counters show what was asked for and launched.
 */
#include "services/review_service.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "services/detail/run_clock_worker.h"

namespace services {

const char* ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case ReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ReviewErrorCode::InternalError:
            return "InternalError";
    }
    // Reached only by a value outside the listed enumerators, such as one cast from an integer.
    return "InternalError";
}

const char* ReviewOutcomeName(ReviewOutcome outcome) {
    switch (outcome) {
        case ReviewOutcome::Success:
            return "success";
        case ReviewOutcome::RequestFails:
            return "request_error";
        case ReviewOutcome::LaunchFails:
            return "launch_error";
    }
    return "success";
}

// Compares against ReviewOutcomeName, so the spellings live in one place. A new outcome must also
// be added to this list, or its name will not be recognised.
std::optional<ReviewOutcome> ReviewOutcomeByName(std::string_view name) {
    for (ReviewOutcome o :
         {ReviewOutcome::Success, ReviewOutcome::RequestFails, ReviewOutcome::LaunchFails})
        if (name == ReviewOutcomeName(o)) return o;
    return std::nullopt;
}

// Keys that are absent keep the defaults of ReviewSettings, so an empty object is valid. Any bad
// value or unknown key throws, and the caller gets no half-read settings.
ReviewSettings ParseReviewSettings(std::string_view json, const std::string& source) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw ReviewSettingsError(source + ": not JSON: " + e.what());
    }
    if (!doc.is_object()) throw ReviewSettingsError(source + ": the file holds no object");
    ReviewSettings s;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "outcome") {
            std::optional<ReviewOutcome> o =
                it->is_string() ? ReviewOutcomeByName(it->get<std::string>()) : std::nullopt;
            if (!o)
                throw ReviewSettingsError(
                    source + ": \"outcome\" is success, request_error or launch_error");
            s.outcome = *o;
        } else if (it.key() == "latency") {
            // The type is tested first because get<double>() throws a JSON exception on a text,
            // which callers catching ReviewSettingsError would not expect. Both limits, 0 and 60,
            // are allowed.
            if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 60)
                throw ReviewSettingsError(source + ": \"latency\" is 0 to 60 seconds");
            s.latency = it->get<double>();
        } else {
            throw ReviewSettingsError(source + ": unknown key \"" + it.key() + "\"");
        }
    }
    return s;
}

struct ReviewService::State {
    mutable std::mutex mutex;
    ReviewSettings settings;
    uint64_t lastRequest = 0;
    int requests = 0;
    int launched = 0;
    // Last, so it stops (answering what still waits) while the rest is alive.
    detail::RunClockWorker worker{"flipline-review"};
};

ReviewService& ReviewService::Get() {
    // A local wrapper lets the runtime own one service per run and load its settings on
    // construction.
    struct Loaded {
        ReviewService service;
        Loaded() {
            std::string path =
                engine::files::Join(engine::Application::persistentDataPath(), "review.json");
            auto text = engine::files::ReadText(path);
            if (!text) return;  // none: reviews succeed
            try {
                // Parsing finishes before Configure is called, so a file with one bad key changes
                // nothing, even if its other keys are valid.
                service.Configure(ParseReviewSettings(*text, path));
            } catch (const ReviewSettingsError& e) {
                engine::Debug::LogError(std::string("[Review] ") + e.what() + "; reviews succeed");
            }
        }
    };
    return engine::Runtime::Current().Service<Loaded>().service;
}

ReviewService::ReviewService() : state_(std::make_shared<State>()) {}

ReviewService::~ReviewService() = default;

// Affects later calls only: answers already posted keep the outcome and latency they were given.
void ReviewService::Configure(ReviewSettings settings) {
    std::lock_guard lock(state_->mutex);
    state_->settings = settings;
}

ReviewSettings ReviewService::settings() const {
    std::lock_guard lock(state_->mutex);
    return state_->settings;
}

// The answer is fixed when the call is made, not when the callback runs, so going offline during
// the delay does not change it. Failed requests count in requests() too.
void ReviewService::RequestReviewFlow(std::function<void(const ReviewRequest&)> done) {
    ReviewRequest answer;
    double latency;
    {
        std::lock_guard lock(state_->mutex);
        ++state_->requests;
        latency = state_->settings.latency;
        if (state_->settings.outcome == ReviewOutcome::RequestFails ||
            engine::Application::internetReachability() ==
                engine::NetworkReachability::NotReachable) {
            answer.error = ReviewErrorCode::PlayStoreNotFound;
        } else {
            // Incremented before use, so numbering starts at 1; a failed request uses up no number
            // and leaves `info` unset.
            answer.info = std::make_shared<ReviewInfo>(ReviewInfo{++state_->lastRequest});
        }
    }
    // Posted after the mutex is released. The lambda owns the callback and a copy of the answer,
    // so nothing refers to this call's locals once it has returned; an empty callback is skipped.
    state_->worker.Post(latency, [done = std::move(done), answer] {
        if (done) done(answer);
    });
}

void ReviewService::LaunchReviewFlow(const ReviewInfo&,
                                     std::function<void(const ReviewLaunch&)> done) {
    ReviewLaunch answer;
    double latency;
    {
        std::lock_guard lock(state_->mutex);
        latency = state_->settings.latency;
        // Only LaunchFails makes this step fail; connectivity is not asked again here.
        answer.success = state_->settings.outcome != ReviewOutcome::LaunchFails;
        // Counted when the launch is accepted, so launched() can already include a flow whose
        // callback is still waiting.
        if (answer.success) ++state_->launched;
    }
    state_->worker.Post(latency, [done = std::move(done), answer] {
        if (done) done(answer);
    });
}

int ReviewService::requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

int ReviewService::launched() const {
    std::lock_guard lock(state_->mutex);
    return state_->launched;
}

}  // namespace services
