/*
 * Writes a string as its byte count, seven bits at a time with the low bits first, followed by the
 * raw bytes.
 */
#include "nrbf/detail/byte_sink.h"

#include <limits>

#include "nrbf/error.h"

namespace nrbf::detail {

void ByteSink::string(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw Error("string too long to write");
    }
    auto length = static_cast<std::uint32_t>(text.size());
    // The high bit marks that more length bytes follow: 300 becomes AC 02.
    while (length >= 0x80) {
        u8(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    u8(static_cast<std::uint8_t>(length));
    raw(text);
}

}  // namespace nrbf::detail
