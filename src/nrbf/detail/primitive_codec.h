#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "nrbf/detail/byte_cursor.h"
#include "nrbf/detail/byte_sink.h"
#include "nrbf/value.h"

namespace nrbf::detail {

// True for codes 1..18 except the unused 4.
bool is_primitive_code(std::uint8_t code);
// The fewest bytes one value of the type takes; bounds array lengths before allocating.
std::size_t min_size(PrimitiveType type);

// Reads one value (not of type Null). A Char must lie in the basic plane.
Primitive read_primitive(ByteCursor& in, PrimitiveType type);
void write_primitive(ByteSink& out, const Primitive& value);

// Char arrays travel as one UTF-8 run, so a character outside the basic plane fills two
// elements with its surrogate pair, as in .NET.
void read_char_units(ByteCursor& in, std::span<Value> out);
void write_char_units(ByteSink& out, std::span<const char16_t> units);

}  // namespace nrbf::detail
