/*
 * Walks a borrowed byte span from front to back for the decoding code. The single piece of state
 * is offset_: u8 and fixed first call need for the bytes they want, then copy them and advance.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

namespace nrbf::detail {

// Reads little-endian values from a byte span; running past the end throws nrbf::Error.
class ByteCursor {
  public:
    // The span does not own its bytes, so the buffer must outlive the cursor.
    explicit ByteCursor(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return data_.size() - offset_; }

    std::uint8_t u8() {
        need(1);
        return data_[offset_++];
    }

    template <typename T>
    requires std::is_arithmetic_v<T> T fixed() {
        need(sizeof(T));
        T value;
        // memcpy because the current position may not be aligned for T.
        std::memcpy(&value, data_.data() + offset_, sizeof(T));
        offset_ += sizeof(T);
        static_assert(std::endian::native == std::endian::little, "little-endian hosts only");
        return value;
    }

    std::int32_t i32() { return fixed<std::int32_t>(); }
    std::string string();  // length-prefixed UTF-8, bytes kept as they are
    std::string_view bytes(std::size_t count);

    [[noreturn]] void fail(const std::string& message) const;
    // Static, so a caller can blame an offset it saved earlier, such as the start of a multi-byte
    // sequence.
    [[noreturn]] static void fail_at(std::size_t offset, const std::string& message);

  private:
    void need(std::size_t count) const;
    std::uint32_t length_prefix();

    std::span<const std::uint8_t> data_;
    std::size_t offset_ = 0;
};

}  // namespace nrbf::detail
