/*
 * Collects output in one byte vector. u8, fixed and raw append at the end, so the order of calls
 * is the order of bytes; i32 goes through fixed, and take hands the vector over when writing is
 * done.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nrbf::detail {

// Appends little-endian values to a growing buffer.
class ByteSink {
  public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }

    template <typename T>
    requires std::is_arithmetic_v<T>
    void fixed(T value) {
        static_assert(std::endian::native == std::endian::little, "little-endian hosts only");
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        bytes_.insert(bytes_.end(), p, p + sizeof(T));
    }

    void i32(std::int32_t value) { fixed(value); }
    void raw(std::string_view data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
    void string(std::string_view text);  // length-prefixed; throws for more than 2^31-1 bytes

    // Moves the buffer out instead of copying it, so call this last.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace nrbf::detail
