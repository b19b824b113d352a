/*
 * Gives parameter types their events-file names and looks a parameter up by linear scan.
 */
#include "services/analytics_event.h"

namespace services {

const char* ParameterTypeName(ParameterType type) {
    switch (type) {
        case ParameterType::String:
            return "string";
        case ParameterType::Int:
            return "int";
        case ParameterType::Double:
            return "double";
    }
    return "string";
}

// The result points into params, so it is valid only while that vector is unchanged.
const EventParameter* RecordedEvent::Find(std::string_view parameter) const {
    for (const EventParameter& p : params)
        if (p.name == parameter) return &p;
    return nullptr;
}

}  // namespace services
