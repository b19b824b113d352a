#pragma once
// Starts analytics and remote configuration at the beginning of a run, says whether analytics
// may send, and writes the remotely fetched tuning values into GameConfig.
//
//   InitFirebase -> dependency check (answer on the main thread)
//     available: AnalyticStatus Initialized -> InitializeFirebase: the current GameConfig
//                values become the remote defaults, one fetch, "Remote_fetch_success" sent
//     otherwise: AnalyticStatus UnkownError; analytics stays silent, nothing is fetched
//   fetch done (worker thread) -> activate -> SetAllKeys queued to the next main-thread frame,
//   so the game never reads a half-written GameConfig.
//
// The statuses are per run: a new Runtime starts them again at Initialing.
#include <functional>
#include <string>

#include "game/analytics/firebase_status.h"
#include "game/core/singleton.h"

namespace flipline {

class FirebaseManager : public StaticInstance<FirebaseManager> {
  public:
    // Switches the debug lines of this manager and of FirebaseLogger.
    bool logDebug = false;
    // The file standing in for the remote server; empty: remote_config.json in the data
    // folder. Read by InitFirebase.
    std::string remoteConfigPath;
    // Called on the main thread after the remote values were applied.
    std::function<void()> OnRemoteSuccess;

    FirebaseStatus status = FirebaseStatus::UnAvailable;
    // The instance's status, or Faulted without an instance.
    static FirebaseStatus Status();
    static void SetStatus(FirebaseStatus value);

    // Analytics may send once this is Initialized.
    static FirebaseStatus AnalyticStatus();
    // Initialized once remote values were applied; Pending or UnkownError after a fetch that
    // brought none.
    static FirebaseStatus RemoteStatus();

    // Keeps the callback and starts the dependency check.
    void InitFirebase(std::function<void()> onSuccess = nullptr);
    // Registers the defaults, starts the fetch and sends "Remote_fetch_success".
    void InitializeFirebase();
    // Another fetch (nothing in the game asks for one).
    void FetchFireBase();
    // Fetches with no cache and applies the outcome.
    void FetchDataAsync();
    // Writes the remote values into DataManager's GameConfig (nothing without a DataManager).
    // On a value that cannot be read, the keys before it stay applied, RemoteStatus is left as
    // it was and OnRemoteSuccess is not called.
    void SetAllKeys();

  protected:
    void Awake() override;
};

}  // namespace flipline
