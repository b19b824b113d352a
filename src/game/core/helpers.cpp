/*
 * Turns run times and distances into display texts and keeps shared coroutine waits. Both time
 * formats start from one truncated count of hundredths, so the clock with hundredths and the short
 * one agree on minutes and seconds.
 */
#include "game/core/helpers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "engine/runtime.h"

namespace flipline {

namespace {

// Two digits at least, sign in front, as a "00" number format writes integers.
std::string TwoDigits(long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02ld", v < 0 ? "-" : "", std::labs(v));
    return buf;
}

long Hundredths(float elapsed) {
    return static_cast<long>(std::trunc(elapsed * 100.0f));
}

struct WaitCache {
    std::map<float, std::unique_ptr<engine::WaitForSeconds>> waits;
};

}  // namespace

std::string Helpers::FormatSeconds(float elapsed) {
    long h = Hundredths(elapsed);
    // 75.5 s gives h = 7550: 7550 / 6000 = 1, 1550 / 100 = 15 and 7550 % 100 = 50, so the text is
    // 01:15.50.
    return TwoDigits(h / 6000) + ":" + TwoDigits((h % 6000) / 100) + "." + TwoDigits(h % 100);
}

std::string Helpers::FormatSecondsUI(float elapsed) {
    long h = Hundredths(elapsed);
    return TwoDigits(h / 6000) + ":" + TwoDigits((h % 6000) / 100);
}

std::string Helpers::FormatDistance(float distance) {
    char buf[64];
    double d = distance;
    std::snprintf(buf, sizeof buf, "%s%05.2fkm", d < 0 ? "-" : "", std::fabs(d));
    return buf;
}

engine::Routine Helpers::ActionWrapper(std::function<void()> action) {
    if (action) action();
    co_await engine::NextFrame();
}

const engine::WaitForSeconds& Helpers::GetWait(float time) {
    auto& cache = engine::Runtime::Current().Service<WaitCache>().waits;
    auto& slot = cache[time];
    // The map holds pointers and no entry is removed here, so a returned reference stays good
    // while the service lives.
    if (!slot) slot = std::make_unique<engine::WaitForSeconds>(time);
    return *slot;
}

}  // namespace flipline
