#pragma once
// Analytics events as the game logs them and as they come back from the events file.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace services {

// Index order of EventParameter::Value.
enum class ParameterType { String, Int, Double };

// "string", "int" or "double": the type names of the events file.
const char* ParameterTypeName(ParameterType type);

struct EventParameter {
    using Value = std::variant<std::string, int64_t, double>;

    std::string name;
    Value value;

    EventParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    EventParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    EventParameter(std::string n, std::string_view v) : name(std::move(n)), value(std::string(v)) {}
    // Every integer type (bool too, as 0 or 1) is logged as a whole number.
    template <std::integral I>
    EventParameter(std::string n, I v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
    template <std::floating_point F>
    EventParameter(std::string n, F v) : name(std::move(n)), value(static_cast<double>(v)) {}

    ParameterType type() const { return static_cast<ParameterType>(value.index()); }
    bool operator==(const EventParameter&) const = default;
};

// One line of the events file.
struct RecordedEvent {
    std::string time;     // ISO-8601 UTC with milliseconds, e.g. 2024-05-01T09:30:12.345Z
    std::string session;  // random per start of the game
    int64_t seq = 0;      // 1, 2, 3 ... within the session, in logging order
    std::string name;
    std::vector<EventParameter> params;

    // The first parameter with this name, or null.
    const EventParameter* Find(std::string_view parameter) const;
    bool operator==(const RecordedEvent&) const = default;
};

}  // namespace services
