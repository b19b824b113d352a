/*
 * Turns a recorded event into one line of JSON and back. EncodeEventLine writes a type name beside
 * each parameter's value, and DecodeValue uses that name to choose the C++ type, because the JSON
 * value alone can be ambiguous. Decoding answers malformed input with nullopt, and a single bad
 * parameter refuses the whole line.
 */
#include "services/event_format.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

namespace services {

namespace {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

// JSON has no NaN or infinity, so such a real becomes null; its "double" type name is what lets
// DecodeValue recognise it.
OrderedJson EncodeValue(const EventParameter::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<int64_t>(&value)) return *whole;
    double real = std::get<double>(value);
    return std::isfinite(real) ? OrderedJson(real) : OrderedJson(nullptr);
}

// The type name and the kind of JSON value must agree: "int" with 4.5 or "string" with 4 gives
// nullopt.
std::optional<EventParameter::Value> DecodeValue(const std::string& type, const Json& value) {
    if (type == "string" && value.is_string()) return value.get<std::string>();
    if (type == "int" && value.is_number_integer()) {
        // The parser stores non-negative whole numbers as unsigned, so 9223372036854775808, one
        // past the int64_t maximum, gets this far and would turn negative in the conversion below.
        if (value.is_number_unsigned() &&
            value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        return value.get<int64_t>();
    }
    // is_number also accepts whole numbers, so a value written as 15 still reads as the double
    // 15.0.
    if (type == "double" && value.is_number()) return value.get<double>();
    if (type == "double" && value.is_null()) return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

std::optional<EventParameter> DecodeParameter(const Json& p) {
    if (!p.is_object()) return std::nullopt;
    auto name = p.find("name");
    auto type = p.find("type");
    auto value = p.find("value");
    if (name == p.end() || type == p.end() || value == p.end()) return std::nullopt;
    if (!name->is_string() || !type->is_string()) return std::nullopt;
    auto decoded = DecodeValue(type->get<std::string>(), *value);
    if (!decoded) return std::nullopt;
    EventParameter out(name->get<std::string>(), int64_t{0});
    out.value = std::move(*decoded);
    return out;
}

// The result points into `object`, so it must not be used after that is changed or destroyed.
const Json* Field(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::string FormatEventTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
    // Floor, so times before 1970 still get a millisecond part in 0..999.
    auto seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    // For ms = -1, seconds is (-1 - 999) / 1000 = -1 and this gives -1 + 1000 = 999, the last
    // millisecond of 1969. Plain division would give second 0 and millisecond -1.
    int millis = static_cast<int>(ms - int64_t(seconds) * 1000);
    std::tm utc{};
    // gmtime_r fills the caller's struct, whereas gmtime may share one static result between
    // threads.
    gmtime_r(&seconds, &utc);
    char buf[80];  // room for any year the compiler can imagine
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return buf;
}

std::string EncodeEventLine(const RecordedEvent& event) {
    // Created as an array so that an event without parameters is written with [] and not null,
    // which DecodeEventLine refuses.
    OrderedJson params = OrderedJson::array();
    for (const EventParameter& p : event.params)
        params.push_back({{"name", p.name},
                          {"type", ParameterTypeName(p.type())},
                          {"value", EncodeValue(p.value)}});
    OrderedJson line = {{"time", event.time},
                        {"session", event.session},
                        {"seq", event.seq},
                        {"event", event.name},
                        {"params", std::move(params)}};
    // The indent of -1 keeps the JSON on one line, and line breaks inside strings are escaped, so
    // one line is one event. With the default error handler, dump would throw on invalid UTF-8.
    return line.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::optional<RecordedEvent> DecodeEventLine(std::string_view line) {
    // With exceptions turned off, a syntax error comes back as a discarded value.
    Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    const Json* time = Field(j, "time");
    const Json* session = Field(j, "session");
    const Json* seq = Field(j, "seq");
    const Json* name = Field(j, "event");
    const Json* params = Field(j, "params");
    if (!time || !time->is_string() || !session || !session->is_string()) return std::nullopt;
    if (!seq || !seq->is_number_integer() || !name || !name->is_string()) return std::nullopt;
    if (!params || !params->is_array()) return std::nullopt;

    RecordedEvent event;
    event.time = time->get<std::string>();
    event.session = session->get<std::string>();
    event.seq = seq->get<int64_t>();
    event.name = name->get<std::string>();
    for (const Json& p : *params) {
        auto parameter = DecodeParameter(p);
        if (!parameter) return std::nullopt;
        event.params.push_back(std::move(*parameter));
    }
    return event;
}

}  // namespace services
