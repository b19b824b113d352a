#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace nrbf_test {

// Hand-assembles streams, so tests can say exactly which bytes are damaged.
class StreamBytes {
  public:
    StreamBytes& u8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    StreamBytes& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            u8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    StreamBytes& raw(std::initializer_list<std::uint8_t> data) {
        bytes.insert(bytes.end(), data);
        return *this;
    }
    // A length prefix as the format spells it (7 bits a byte), without the text.
    StreamBytes& prefix(std::uint32_t length) {
        while (length >= 0x80) {
            u8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        return u8(static_cast<std::uint8_t>(length));
    }
    StreamBytes& str(std::string_view text) {
        prefix(static_cast<std::uint32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    StreamBytes& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    StreamBytes& end() { return u8(11); }
    StreamBytes& library(std::int32_t id, std::string_view name) {
        return u8(12).i32(id).str(name);
    }
    StreamBytes& string_record(std::int32_t id, std::string_view text) {
        return u8(6).i32(id).str(text);
    }
    // SystemClassWithMembersAndTypes "C" with one member "m" of the given binary type; the
    // caller appends the additional type info and the value.
    StreamBytes& system_class_one_member(std::int32_t id, std::uint8_t binary_type) {
        return u8(4).i32(id).str("C").i32(1).str("m").u8(binary_type);
    }

    std::vector<std::uint8_t> bytes;
};

}  // namespace nrbf_test
