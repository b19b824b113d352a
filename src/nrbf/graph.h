#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nrbf/value.h"

namespace nrbf {

enum class NodeKind : std::uint8_t { String, Object, Array };

// Anything in a stream that has an object id: strings, class instances and arrays.
class Node {
  public:
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeKind kind() const { return kind_; }

  protected:
    explicit Node(NodeKind kind) : kind_(kind) {}

  private:
    NodeKind kind_;
};

class String final : public Node {
  public:
    explicit String(std::string text) : Node(NodeKind::String), text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }

  private:
    std::string text_;
};

struct MemberInfo {
    std::string name;
    TypeInfo type;
    friend bool operator==(const MemberInfo&, const MemberInfo&) = default;
};

// Class metadata, shared by all objects of one class read from a stream.
struct ClassInfo {
    std::string name;
    LibraryName library;  // empty for system classes
    std::vector<MemberInfo> members;
    bool typed = true;  // member types travel with the record (the formatter's default)
};

// An instance of a class: its metadata and one value per member, in written order.
class Object final : public Node {
  public:
    Object(std::string class_name, LibraryName library);
    explicit Object(std::shared_ptr<ClassInfo> info);  // all values start null

    const ClassInfo& info() const { return *info_; }
    const std::string& class_name() const { return info_->name; }
    const LibraryName& library() const { return info_->library; }
    bool is_system() const { return info_->library.is_system(); }

    std::size_t size() const { return values_.size(); }
    const MemberInfo& member(std::size_t index) const { return info_->members[index]; }
    const Value& value(std::size_t index) const { return values_[index]; }
    Value& value(std::size_t index) { return values_[index]; }

    const Value* find(std::string_view name) const;
    Value* find(std::string_view name);
    // Like find, but a missing member throws nrbf::Error naming the class and the member.
    const Value& at(std::string_view name) const;
    Value& at(std::string_view name);

    // Appends a member. Without a type, it is taken from the value (a null value needs one).
    Object& add(std::string name, TypeInfo type, Value value);
    Object& add(std::string name, Value value);

    // Value types (enums, structs) are written inline where they are used, not by reference.
    bool value_type() const { return value_type_; }
    void set_value_type(bool value_type) { value_type_ = value_type; }
    void set_typed(bool typed);

  private:
    ClassInfo& own_info();

    std::shared_ptr<ClassInfo> info_;
    std::vector<Value> values_;
    bool value_type_ = false;
};

enum class ArrayShape : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// An array of any rank; elements are stored in row-major order.
class Array final : public Node {
  public:
    // Throws nrbf::Error when the shape, rank, bounds and element count disagree.
    Array(ArrayShape shape, TypeInfo element_type, std::vector<std::int32_t> lengths,
          std::vector<std::int32_t> lower_bounds, std::vector<Value> elements);

    ArrayShape shape() const { return shape_; }
    const TypeInfo& element_type() const { return element_type_; }
    const std::vector<std::int32_t>& lengths() const { return lengths_; }
    const std::vector<std::int32_t>& lower_bounds() const { return lower_bounds_; }
    std::size_t size() const { return elements_.size(); }
    const Value& operator[](std::size_t index) const { return elements_[index]; }
    Value& operator[](std::size_t index) { return elements_[index]; }
    const std::vector<Value>& elements() const { return elements_; }
    std::vector<Value>& elements() { return elements_; }

  private:
    ArrayShape shape_;
    TypeInfo element_type_;
    std::vector<std::int32_t> lengths_;
    std::vector<std::int32_t> lower_bounds_;
    std::vector<Value> elements_;
};

// How a generic list was grown; unset fields follow `new List<T>()` plus one Add per item.
struct ListOptions {
    std::optional<std::int32_t> capacity;
    std::optional<std::int32_t> version;
    Value padding;  // fills unused capacity; lists of primitives use zero when this is null
};

// Owns every node of one object graph; values point into it. Move-only.
class Graph {
  public:
    Graph();
    ~Graph();
    Graph(Graph&&) noexcept;
    Graph& operator=(Graph&&) noexcept;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    Node* root() const { return root_; }
    void set_root(Node& root) { root_ = &root; }
    std::size_t size() const { return nodes_.size(); }

    String& make_string(std::string text);
    Object& make_object(std::string class_name, LibraryName library = {});
    // An enum value as the formatter writes it: a value type with one member `value__`.
    Object& make_enum(std::string enum_name, LibraryName library, std::int32_t value);
    // A one-dimensional zero-based array; arrays of arrays become jagged.
    Array& make_array(TypeInfo element_type, std::vector<Value> elements);
    Array& make_array(TypeInfo element_type, std::vector<std::int32_t> lengths,
                      std::vector<std::int32_t> lower_bounds, std::vector<Value> elements);
    // System.Collections.Generic.List<T> with members _items, _size and _version. Empty lists
    // of one element type share their _items array, as .NET's lists do.
    Object& make_list(const TypeInfo& element_type, std::vector<Value> items,
                      ListOptions options = {});

    template <typename T>
    T& adopt(std::unique_ptr<T> node) {
        T& ref = *node;
        nodes_.push_back(std::move(node));
        return ref;
    }

  private:
    std::vector<std::unique_ptr<Node>> nodes_;
    Node* root_ = nullptr;
    std::map<std::string, Array*> empty_list_items_;
};

// The system library, as .NET names it inside generic type names.
inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

std::string full_name(const TypeInfo& type);       // "System.Int32", "BikeModelSaveData[]"
std::string qualified_name(const TypeInfo& type);  // full name, then the library
std::string list_class_name(const TypeInfo& element_type);
TypeInfo array_type_of(const TypeInfo& element_type);  // the declared type of T[]
// The declared type that fits a value (what Object::add uses); null values throw.
TypeInfo type_for(const Value& value);

}  // namespace nrbf
