/*
 * Converts single primitive values and runs of Char between stream bytes and the value model.
 * Reading switches on the type code and pulls bytes from a ByteCursor, while writing visits the
 * variant and appends to a ByteSink. Characters take a route of their own: they travel as UTF-8
 * but are held as UTF-16 units, so decode_utf8 and encode_utf8 sit below both the single-value and
 * the array functions. The two differ for characters above U+FFFF, which an array can hold as a
 * surrogate pair and a single Char cannot hold at all.
 */
#include "nrbf/detail/primitive_codec.h"

#include <bit>

#include "nrbf/error.h"

namespace nrbf::detail {

namespace {

bool is_surrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Decodes one UTF-8 sequence, refusing overlong forms, surrogates and values past U+10FFFF.
char32_t decode_utf8(ByteCursor& in) {
    // Errors name the first byte of the sequence, not the byte where decoding stopped.
    const std::size_t start = in.offset();
    const std::uint8_t lead = in.u8();
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    // C0 and C1 are left out because they could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, code = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, code = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, code = lead & 0x07, minimum = 0x10000;
    } else {
        ByteCursor::fail_at(start, "invalid UTF-8 in a Char");
    }
    for (int i = 0; i < extra; ++i) {
        const std::uint8_t next = in.u8();
        if ((next & 0xC0) != 0x80) ByteCursor::fail_at(start, "invalid UTF-8 in a Char");
        // Each continuation byte adds six bits. E2 82 AC starts with 2, becomes 0x82 and ends as
        // 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    // The lead byte alone does not rule out every bad form: E0 80 80 passes the loop but gives 0,
    // below the minimum of 0x800, and F4 90 80 80 gives 0x110000.
    if (code < minimum || code > 0x10FFFF || is_surrogate(code)) {
        ByteCursor::fail_at(start, "invalid UTF-8 in a Char");
    }
    return code;
}

// Does not check its input, so callers must pass neither a surrogate nor a value past U+10FFFF.
// write_char tests for surrogates first, and write_char_units passes combined pairs.
void encode_utf8(ByteSink& out, char32_t code) {
    if (code < 0x80) {
        out.u8(static_cast<std::uint8_t>(code));
    } else if (code < 0x800) {
        out.u8(static_cast<std::uint8_t>(0xC0 | (code >> 6)));
        out.u8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.u8(static_cast<std::uint8_t>(0xE0 | (code >> 12)));
        out.u8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
        out.u8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    } else {
        out.u8(static_cast<std::uint8_t>(0xF0 | (code >> 18)));
        out.u8(static_cast<std::uint8_t>(0x80 | ((code >> 12) & 0x3F)));
        out.u8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
        out.u8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    }
}

Char read_char(ByteCursor& in) {
    const std::size_t start = in.offset();
    const char32_t code = decode_utf8(in);
    // A Char holds one 16-bit unit, so a character that needs two has no place here.
    if (code > 0xFFFF) ByteCursor::fail_at(start, "Char outside the basic plane");
    return Char{static_cast<char16_t>(code)};
}

void write_char(ByteSink& out, Char c) {
    // UTF-8 has no valid form for a surrogate, and decode_utf8 would refuse the bytes on reading.
    if (is_surrogate(c.unit)) throw Error("a lone surrogate Char cannot be written");
    encode_utf8(out, c.unit);
}

// Visitor for the Primitive variant. The plain overloads win over the template on an exact match,
// so the template is left with the numeric types, which are written as their raw bytes.
struct PrimitiveWriter {
    ByteSink& out;
    void operator()(bool v) { out.u8(v ? 1 : 0); }
    void operator()(Char v) { write_char(out, v); }
    void operator()(const Decimal& v) { out.string(v.text); }
    void operator()(TimeSpan v) { out.fixed(v.ticks); }
    void operator()(DateTime v) { out.fixed(v.raw); }
    void operator()(const std::string& v) { out.string(v); }
    template <typename T>
    void operator()(T v) {
        out.fixed(v);
    }
};

}  // namespace

bool is_primitive_code(std::uint8_t code) {
    return code >= 1 && code <= 18 && code != 4;
}

// The default covers the one-byte types and those of varying length: a Char takes at least one
// UTF-8 byte, and a Decimal or String at least its length byte, even when empty.
std::size_t min_size(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        case PrimitiveType::Null:
            return 0;
        default:
            return 1;
    }
}

Primitive read_primitive(ByteCursor& in, PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return in.u8() != 0;
        case PrimitiveType::Byte:
            return in.u8();
        case PrimitiveType::Char:
            return read_char(in);
        case PrimitiveType::Decimal:
            return Decimal{in.string()};
        case PrimitiveType::Double:
            return in.fixed<double>();
        case PrimitiveType::Int16:
            return in.fixed<std::int16_t>();
        case PrimitiveType::Int32:
            return in.fixed<std::int32_t>();
        case PrimitiveType::Int64:
            return in.fixed<std::int64_t>();
        case PrimitiveType::SByte:
            return in.fixed<std::int8_t>();
        case PrimitiveType::Single:
            return in.fixed<float>();
        case PrimitiveType::TimeSpan:
            return TimeSpan{in.fixed<std::int64_t>()};
        case PrimitiveType::DateTime:
            return DateTime{in.fixed<std::uint64_t>()};
        case PrimitiveType::UInt16:
            return in.fixed<std::uint16_t>();
        case PrimitiveType::UInt32:
            return in.fixed<std::uint32_t>();
        case PrimitiveType::UInt64:
            return in.fixed<std::uint64_t>();
        case PrimitiveType::String:
            return in.string();
        // Null has no bytes to read, so it leaves the switch and fails below, as does any value
        // outside the enum.
        case PrimitiveType::Null:
            break;
    }
    in.fail("no value of primitive type " + std::to_string(static_cast<int>(type)));
}

void write_primitive(ByteSink& out, const Primitive& value) {
    std::visit(PrimitiveWriter{out}, value);
}

// The size of out counts UTF-16 units, not characters, so the loop advances by one or two slots
// per decoded character and stops when the slots are full.
void read_char_units(ByteCursor& in, std::span<Value> out) {
    for (std::size_t i = 0; i < out.size();) {
        const std::size_t start = in.offset();
        const char32_t code = decode_utf8(in);
        if (code <= 0xFFFF) {
            out[i++] = Char{static_cast<char16_t>(code)};
            continue;
        }
        // A pair needs two free slots. With one left, half a character would have to be dropped,
        // so the input is refused.
        if (i + 1 >= out.size()) ByteCursor::fail_at(start, "surrogate pair past the array end");
        const char32_t offset = code - 0x10000;
        // U+1F600 gives offset 0xF600, whose upper ten bits 0x3D make D83D and whose lower ten
        // bits 0x200 make DE00.
        out[i++] = Char{static_cast<char16_t>(0xD800 + (offset >> 10))};
        out[i++] = Char{static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
    }
}

void write_char_units(ByteSink& out, std::span<const char16_t> units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        // The bounds test must come before units[i + 1] is read, since a high surrogate may be the
        // last unit.
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            const char32_t code =
                0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00);
            encode_utf8(out, code);
            // Skips the low surrogate, which the pair has already used; the loop's own increment
            // skips the high one.
            ++i;
            continue;
        }
        // A surrogate without its partner ends up here, and write_char throws for it.
        write_char(out, Char{unit});
    }
}

}  // namespace nrbf::detail
