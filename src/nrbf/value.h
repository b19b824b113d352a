#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace nrbf {

class Node;
class String;
class Object;
class Array;

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// How a member or an array element is declared.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// One UTF-16 code unit, like .NET's System.Char.
struct Char {
    char16_t unit = 0;
    friend bool operator==(Char, Char) = default;
};

// A .NET decimal, kept as the invariant-culture text the formatter writes for it.
struct Decimal {
    std::string text;
    friend bool operator==(const Decimal&, const Decimal&) = default;
};

struct TimeSpan {
    std::int64_t ticks = 0;
    friend bool operator==(TimeSpan, TimeSpan) = default;
};

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A .NET DateTime as stored: ticks of 100 ns since 0001-01-01 in the low 62 bits, kind on top.
struct DateTime {
    std::uint64_t raw = 0;

    static DateTime from_ticks(std::int64_t ticks, DateTimeKind kind);
    std::int64_t ticks() const;
    DateTimeKind kind() const;  // the top bits 3 (.NET's ambiguous local time) read as Local
    friend bool operator==(DateTime, DateTime) = default;
};

// Every primitive the format knows; std::string stands for PrimitiveType::String.
using Primitive = std::variant<bool, std::uint8_t, Char, Decimal, double, std::int16_t,
                               std::int32_t, std::int64_t, std::int8_t, float, TimeSpan, DateTime,
                               std::uint16_t, std::uint32_t, std::uint64_t, std::string>;

PrimitiveType type_of(const Primitive& value);
std::string_view name_of(PrimitiveType type);  // "Int32"; "Primitive17" for unknown codes
// Floats compare by bits, so NaN equals itself and 0.0 differs from -0.0.
bool same_primitive(const Primitive& a, const Primitive& b);

// The C++ types a Value can be built from directly (a primitive String is spelled out).
template <typename T>
concept PrimitiveValue = (std::same_as<T, bool> || std::same_as<T, std::uint8_t> ||
                          std::same_as<T, Char> || std::same_as<T, Decimal> ||
                          std::same_as<T, double> || std::same_as<T, std::int16_t> ||
                          std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> ||
                          std::same_as<T, std::int8_t> || std::same_as<T, float> ||
                          std::same_as<T, TimeSpan> || std::same_as<T, DateTime> ||
                          std::same_as<T, std::uint16_t> || std::same_as<T, std::uint32_t> ||
                          std::same_as<T, std::uint64_t>);

// The PrimitiveType a C++ primitive type stands for.
template <PrimitiveValue T>
constexpr PrimitiveType primitive_type_for() {
    if constexpr (std::same_as<T, bool>)
        return PrimitiveType::Boolean;
    else if constexpr (std::same_as<T, std::uint8_t>)
        return PrimitiveType::Byte;
    else if constexpr (std::same_as<T, Char>)
        return PrimitiveType::Char;
    else if constexpr (std::same_as<T, Decimal>)
        return PrimitiveType::Decimal;
    else if constexpr (std::same_as<T, double>)
        return PrimitiveType::Double;
    else if constexpr (std::same_as<T, std::int16_t>)
        return PrimitiveType::Int16;
    else if constexpr (std::same_as<T, std::int32_t>)
        return PrimitiveType::Int32;
    else if constexpr (std::same_as<T, std::int64_t>)
        return PrimitiveType::Int64;
    else if constexpr (std::same_as<T, std::int8_t>)
        return PrimitiveType::SByte;
    else if constexpr (std::same_as<T, float>)
        return PrimitiveType::Single;
    else if constexpr (std::same_as<T, TimeSpan>)
        return PrimitiveType::TimeSpan;
    else if constexpr (std::same_as<T, DateTime>)
        return PrimitiveType::DateTime;
    else if constexpr (std::same_as<T, std::uint16_t>)
        return PrimitiveType::UInt16;
    else if constexpr (std::same_as<T, std::uint32_t>)
        return PrimitiveType::UInt32;
    else
        return PrimitiveType::UInt64;
}

// Name of the library (assembly) a class lives in; empty means the system library.
// Shared rather than copied: a stream names a library once and refers to it everywhere.
class LibraryName {
  public:
    LibraryName() = default;
    LibraryName(std::string name);  // NOLINT: implicit on purpose
    LibraryName(const char* name);  // NOLINT

    const std::string& str() const;
    bool is_system() const { return name_ == nullptr; }
    friend bool operator==(const LibraryName& a, const LibraryName& b) {
        return a.str() == b.str();
    }

  private:
    std::shared_ptr<const std::string> name_;
};

// The declared type of a member or of array elements, as the stream spells it.
struct TypeInfo {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive{};  // Primitive and PrimitiveArray only
    std::string class_name;     // SystemClass and Class only
    LibraryName library;        // Class only

    static TypeInfo of_primitive(PrimitiveType type);
    static TypeInfo of_string();
    static TypeInfo of_object();
    static TypeInfo of_object_array();
    static TypeInfo of_string_array();
    static TypeInfo of_primitive_array(PrimitiveType type);
    static TypeInfo of_system_class(std::string name);
    static TypeInfo of_class(std::string name, LibraryName library);

    friend bool operator==(const TypeInfo&, const TypeInfo&) = default;
};

// A member or array element: null, a primitive, or a node of the graph (string, object, array).
// It points at nodes without owning them; the Graph owns every node.
class Value {
  public:
    Value() noexcept = default;
    Value(std::nullptr_t) noexcept {}  // NOLINT
    Value(Node* node) noexcept;        // NOLINT: a null pointer makes a null value
    Value(Node& node) noexcept;        // NOLINT
    explicit Value(Primitive primitive);
    template <PrimitiveValue T>
    Value(T value) : v_(Primitive(std::move(value))) {}  // NOLINT

    bool is_null() const { return std::holds_alternative<std::monostate>(v_); }
    const Primitive* primitive() const { return std::get_if<Primitive>(&v_); }
    Node* node() const;
    String* string() const;
    Object* object() const;
    Array* array() const;

    template <PrimitiveValue T>
    const T* get_if() const {
        const Primitive* p = primitive();
        return p ? std::get_if<T>(p) : nullptr;
    }

    // Checked access for mapping layers; a mismatch throws nrbf::Error naming what was found.
    template <PrimitiveValue T>
    const T& as() const {
        if (const T* v = get_if<T>()) return *v;
        throw_mismatch(name_of(primitive_type_for<T>()));
    }
    std::string_view as_string() const;  // a string object or a primitive String
    Object& as_object() const;
    Array& as_array() const;

    std::string describe() const;  // "null", "Int32", "string", "object GameData", "array"

  private:
    [[noreturn]] void throw_mismatch(std::string_view wanted) const;

    std::variant<std::monostate, Primitive, Node*> v_;
};

}  // namespace nrbf
