#pragma once
// The in-app review service, standing in for the store's review flow: a request for a review
// flow, then the launch of the flow with what the request returned. Both answer later, from the
// service's worker thread, after the configured latency (counted on the run's clock).
//
//   auto& review = services::ReviewService::Get();               // main thread
//   review.RequestReviewFlow([](const services::ReviewRequest& r) {   // worker thread
//       if (r.error != services::ReviewErrorCode::NoError) ...;
//       review.LaunchReviewFlow(*r.info, [](const services::ReviewLaunch& l) { ... });
//   });
//
// What happens is configuration: "review.json" in the data folder ({"outcome": "success",
// "latency": 0.3}), or Configure (the game driver's `review` step). On a desktop there is no
// store dialog to show; a launch that succeeds is counted and logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace services {

// As the store's review library numbers its errors.
enum class ReviewErrorCode {
    NoError = 0,
    PlayStoreNotFound = -1,
    InvalidRequest = -2,
    InternalError = -100,
};
// "NoError", "PlayStoreNotFound", ...
const char* ReviewErrorName(ReviewErrorCode code);

enum class ReviewOutcome { Success, RequestFails, LaunchFails };
const char* ReviewOutcomeName(ReviewOutcome outcome);  // "success", "request_error", "launch_error"
std::optional<ReviewOutcome> ReviewOutcomeByName(std::string_view name);

struct ReviewSettings {
    ReviewOutcome outcome = ReviewOutcome::Success;
    double latency = 0.3;  // seconds of run time before each answer
};

class ReviewSettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
// Throws ReviewSettingsError naming the file and the key.
ReviewSettings ParseReviewSettings(std::string_view json, const std::string& source);

// What a request returned: the flow to launch.
struct ReviewInfo {
    uint64_t number = 0;
};

struct ReviewRequest {
    bool isDone = true;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::shared_ptr<ReviewInfo> info;  // null when the request failed
};

struct ReviewLaunch {
    bool success = false;
    bool isDone = true;
};

class ReviewService {
  public:
    // This run's service; it reads review.json from the data folder when first asked for.
    static ReviewService& Get();

    ReviewService();
    ~ReviewService();
    ReviewService(const ReviewService&) = delete;
    ReviewService& operator=(const ReviewService&) = delete;

    void Configure(ReviewSettings settings);
    ReviewSettings settings() const;

    // Main thread; `done` runs on the worker thread.
    void RequestReviewFlow(std::function<void(const ReviewRequest&)> done);
    // Any thread; `done` runs on the worker thread.
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(const ReviewLaunch&)> done);

    int requests() const;
    // Review flows the player was shown.
    int launched() const;

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace services
