#pragma once
// The tuning values that remote configuration may change: which keys, how each is read, and
// which GameConfig field it fills.
#include <optional>
#include <string>

#include "game/data/game_config.h"
#include "services/remote_config_service.h"

namespace flipline {

// The current values of `config` as the remote defaults, so a key the server does not send
// keeps what the game already has.
services::ConfigDefaults RemoteTuningDefaults(const GameConfig& config);

struct RemoteTuningProblem {
    std::string key;
    std::string reason;
    // The value reads in its key's type but does not fit its field (a 32-bit whole number
    // beyond 32 bits, a real beyond a float): refused, never cut down to fit.
    bool outOfRange = false;
};

// Reads every key from `source` in application order and writes it into `config`. Stops at
// the first value that cannot be read in its key's type, or does not fit its field: the keys
// before it are written, it and the ones after keep their values, and the problem is
// returned. Whole-number keys take digits with an optional sign only ("30", not "30.5").
std::optional<RemoteTuningProblem> ApplyRemoteTuning(const services::RemoteConfigService& source,
                                                     GameConfig& config);

}  // namespace flipline
