/*
 * Writes each entry as one JSON object on its own line of a rotating file and flushes it at once.
 * One mutex covers both numbering and writing, so sequence numbers rise in file order whichever
 * threads append.
 */
#include "services/detail/ad_request_log.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "services/event_format.h"

namespace services::detail {

namespace {
constexpr uint64_t kRotateBytes = 4u << 20;
constexpr int kKeepRotated = 2;
}  // namespace

AdRequestLog::AdRequestLog(std::string path)
    : path_(path), file_(std::move(path), kRotateBytes, kKeepRotated) {}

void AdRequestLog::Append(const AdLogEntry& e) {
    nlohmann::ordered_json line;
    line["time"] = FormatEventTime(std::chrono::system_clock::now());
    std::lock_guard lock(mutex_);
    line["seq"] = ++seq_;
    line["event"] = e.event;
    // Optional fields are left out when unset, empty, zero or false, so a line carries only what
    // applies to its event.
    if (e.format) line["format"] = AdFormatName(*e.format);
    if (!e.unit.empty()) line["unit"] = e.unit;
    if (e.request) line["request"] = e.request;
    if (!e.consent.empty()) line["consent"] = e.consent;
    if (e.offline) line["offline"] = true;
    if (e.error) line["error"] = {{"code", e.error->code}, {"message", e.error->message}};
    if (e.value) {
        line["value_micros"] = e.value->valueMicros;
        line["currency"] = e.value->currencyCode;
    }
    // An indent of -1 keeps the object on one line. Invalid UTF-8 is replaced, because the default
    // handler would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (file_.AppendLine(text)) {
        file_.Flush();
        return;
    }
    // Warns once for the life of the log, not once per failed line.
    if (!warned_) engine::Debug::LogWarning("[AdNetwork] request log: " + file_.error());
    warned_ = true;
}

int64_t AdRequestLog::written() const {
    std::lock_guard lock(mutex_);
    return seq_;
}

}  // namespace services::detail
