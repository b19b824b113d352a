/*
 * Gives the ClampType values the names that save_json.cpp writes and matches on reading.
 */
#include "game/data/save_records.h"

namespace flipline {

std::string_view EnumName(ClampType v) {
    switch (v) {
        case ClampType::CANCLAMP:
            return "CANCLAMP";
        case ClampType::CLAMPED:
            return "CLAMPED";
        case ClampType::LOCK:
            return "LOCK";
    }
    return "";
}

}  // namespace flipline
