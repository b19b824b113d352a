/*
 * Reads raw bytes and length-prefixed strings from a buffer, moving an offset forward. Every read
 * is checked against the bytes left, and a failure throws an Error that carries a position.
 */
#include "nrbf/detail/byte_cursor.h"

#include <limits>

#include "nrbf/error.h"

namespace nrbf::detail {

void ByteCursor::need(std::size_t count) const {
    if (count > remaining()) {
        fail("unexpected end of data (" + std::to_string(count) + " bytes needed, " +
             std::to_string(remaining()) + " left)");
    }
}

std::uint32_t ByteCursor::length_prefix() {
    const std::size_t start = offset_;
    std::uint32_t length = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const std::uint8_t byte = u8();
        // Seven bits per byte, lowest group first: 0xAC 0x02 gives 0x2C + (2 << 7) = 300. A clear
        // top bit marks the last byte.
        length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            // The fifth byte may only carry the top bits of a non-negative Int32.
            if (shift == 28 && byte > 0x07) fail_at(start, "string length out of range");
            return length;
        }
    }
    fail_at(start, "string length prefix longer than 5 bytes");
}

// The view points into the cursor's data and is valid only as long as that is; string() returns a
// copy instead.
std::string_view ByteCursor::bytes(std::size_t count) {
    need(count);
    std::string_view view(reinterpret_cast<const char*>(data_.data() + offset_), count);
    offset_ += count;
    return view;
}

std::string ByteCursor::string() {
    const std::size_t start = offset_;
    const std::uint32_t length = length_prefix();
    // Checked here as well as in bytes(), so that the error points at the start of the prefix and
    // not behind it.
    if (length > remaining()) {
        fail_at(start, "string of " + std::to_string(length) + " bytes but only " +
                           std::to_string(remaining()) + " left");
    }
    return std::string(bytes(length));
}

void ByteCursor::fail(const std::string& message) const {
    fail_at(offset_, message);
}

void ByteCursor::fail_at(std::size_t offset, const std::string& message) {
    throw Error(message, offset);
}

}  // namespace nrbf::detail
