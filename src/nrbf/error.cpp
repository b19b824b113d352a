/*
 * Both constructors prefix the message with "nrbf: "; the second also adds the offset to the text
 * and stores it.
 */
#include "nrbf/error.h"

namespace nrbf {

Error::Error(const std::string& message) : std::runtime_error("nrbf: " + message) {}

Error::Error(const std::string& message, std::size_t offset)
    : std::runtime_error("nrbf: " + message + " at byte " + std::to_string(offset)),
      offset_(offset) {}

}  // namespace nrbf
