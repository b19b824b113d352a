/*
 * Stores the label's text, which text() hands back by reference.
 */
#include "game/data/version_info.h"

namespace flipline {

void VersionInfo::SetText(const std::string& text) {
    text_ = text;
}

}  // namespace flipline
