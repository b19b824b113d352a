/*
 * Implements the value layer: dates packed into 64 bits, primitive type lookup and comparison,
 * library names, type descriptions, and Value itself. A Value is null, a Primitive or a pointer to
 * a Node. Its typed accessors build on node() and return null on a mismatch, while the as_ forms
 * throw an error that describe() words. TypeInfo objects come from factories that fill in only the
 * fields their binary type uses.
 */
#include "nrbf/value.h"

#include <array>
#include <bit>

#include "nrbf/error.h"
#include "nrbf/graph.h"

namespace nrbf {

namespace {

constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;

// Indexed like the alternatives of Primitive.
constexpr std::array<PrimitiveType, std::variant_size_v<Primitive>> kAlternativeTypes = {
    PrimitiveType::Boolean, PrimitiveType::Byte,   PrimitiveType::Char,     PrimitiveType::Decimal,
    PrimitiveType::Double,  PrimitiveType::Int16,  PrimitiveType::Int32,    PrimitiveType::Int64,
    PrimitiveType::SByte,   PrimitiveType::Single, PrimitiveType::TimeSpan, PrimitiveType::DateTime,
    PrimitiveType::UInt16,  PrimitiveType::UInt32, PrimitiveType::UInt64,   PrimitiveType::String,
};

}  // namespace

// The low 62 bits hold the ticks and the top two the kind. Ticks outside 0 to 2^62-1, negative
// ones included, lose their upper bits and do not read back as given.
DateTime DateTime::from_ticks(std::int64_t ticks, DateTimeKind kind) {
    return DateTime{(static_cast<std::uint64_t>(ticks) & kTicksMask) |
                    (static_cast<std::uint64_t>(kind) << 62)};
}

std::int64_t DateTime::ticks() const {
    return static_cast<std::int64_t>(raw & kTicksMask);
}

DateTimeKind DateTime::kind() const {
    // A raw value of 0x4000000000000005 has top bits 1, so it is Utc with 5 ticks. Top bits 2 and
    // 3 both read as Local, so rebuilding a date from its ticks and kind may change raw.
    switch (raw >> 62) {
        case 0:
            return DateTimeKind::Unspecified;
        case 1:
            return DateTimeKind::Utc;
        default:
            return DateTimeKind::Local;
    }
}

PrimitiveType type_of(const Primitive& value) {
    // Relies on the table having the order of the variant. The compiler checks neither the order
    // nor that each entry is filled in, so a change to the alternatives needs the same change in
    // the table.
    return kAlternativeTypes[value.index()];
}

// full_name() puts these strings after "System.", so they must stay the .NET type names; they are
// not just for messages.
std::string_view name_of(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
    }
    return "Unknown";
}

// Compares type and exact content: Int32 5 differs from Int64 5. Floating-point values are
// compared by bits, so a NaN equals an identical NaN and 0.0 differs from -0.0, the reverse of
// what == gives.
bool same_primitive(const Primitive& a, const Primitive& b) {
    if (a.index() != b.index()) return false;
    if (const double* x = std::get_if<double>(&a)) {
        return std::bit_cast<std::uint64_t>(*x) ==
               std::bit_cast<std::uint64_t>(std::get<double>(b));
    }
    if (const float* x = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

LibraryName::LibraryName(std::string name) {
    // An empty name is stored as no string at all, so str() has one single case to cover for a
    // missing library.
    if (!name.empty()) name_ = std::make_shared<const std::string>(std::move(name));
}

LibraryName::LibraryName(const char* name) : LibraryName(std::string(name ? name : "")) {}

const std::string& LibraryName::str() const {
    // Static, so the returned reference stays valid after the call even when there is no name to
    // refer to.
    static const std::string kSystem;
    return name_ ? *name_ : kSystem;
}

// In these factories the empty braces stand for fields that do not apply. Check binary before
// reading primitive, because a value-initialized primitive does not mean that one was set.
TypeInfo TypeInfo::of_primitive(PrimitiveType type) {
    return TypeInfo{BinaryType::Primitive, type, {}, {}};
}
TypeInfo TypeInfo::of_string() {
    return TypeInfo{BinaryType::String, {}, {}, {}};
}
TypeInfo TypeInfo::of_object() {
    return TypeInfo{BinaryType::Object, {}, {}, {}};
}
TypeInfo TypeInfo::of_object_array() {
    return TypeInfo{BinaryType::ObjectArray, {}, {}, {}};
}
TypeInfo TypeInfo::of_string_array() {
    return TypeInfo{BinaryType::StringArray, {}, {}, {}};
}
TypeInfo TypeInfo::of_primitive_array(PrimitiveType type) {
    return TypeInfo{BinaryType::PrimitiveArray, type, {}, {}};
}
TypeInfo TypeInfo::of_system_class(std::string name) {
    return TypeInfo{BinaryType::SystemClass, {}, std::move(name), {}};
}
TypeInfo TypeInfo::of_class(std::string name, LibraryName library) {
    return TypeInfo{BinaryType::Class, {}, std::move(name), std::move(library)};
}

// A null pointer leaves v_ at its default, so a Value never holds a null Node pointer from here.
// The node is not owned and has to outlive the Value.
Value::Value(Node* node) noexcept {
    if (node) v_ = node;
}

Value::Value(Node& node) noexcept : v_(&node) {}

Value::Value(Primitive primitive) : v_(std::move(primitive)) {}

// Returns null both for a null Value and for a primitive, so the result alone does not tell the
// two apart.
Node* Value::node() const {
    Node* const* n = std::get_if<Node*>(&v_);
    return n ? *n : nullptr;
}

String* Value::string() const {
    Node* n = node();
    return n && n->kind() == NodeKind::String ? static_cast<String*>(n) : nullptr;
}

Object* Value::object() const {
    Node* n = node();
    return n && n->kind() == NodeKind::Object ? static_cast<Object*>(n) : nullptr;
}

Array* Value::array() const {
    Node* n = node();
    return n && n->kind() == NodeKind::Array ? static_cast<Array*>(n) : nullptr;
}

// Accepts a String node as well as a primitive that holds a string, whereas string() finds only
// the node. The view borrows the text, so it must not outlive its holder.
std::string_view Value::as_string() const {
    if (const String* s = string()) return s->text();
    if (const Primitive* p = primitive()) {
        if (const std::string* s = std::get_if<std::string>(p)) return *s;
    }
    throw_mismatch("string");
}

Object& Value::as_object() const {
    if (Object* o = object()) return *o;
    throw_mismatch("object");
}

Array& Value::as_array() const {
    if (Array* a = array()) return *a;
    throw_mismatch("array");
}

std::string Value::describe() const {
    if (is_null()) return "null";
    if (const Primitive* p = primitive()) return std::string(name_of(type_of(*p)));
    if (string()) return "string";
    if (const Object* o = object()) return "object " + o->class_name();
    return "array";
}

// Has to throw on every path, because the as_ methods have no return after calling it. Asking an
// Int32 for an object gives "expected object, found Int32".
void Value::throw_mismatch(std::string_view wanted) const {
    throw Error("expected " + std::string(wanted) + ", found " + describe());
}

}  // namespace nrbf
