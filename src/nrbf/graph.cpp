/*
 * Builds and edits the in-memory object graph. The make_ functions of Graph create a node on the
 * heap and hand it to adopt, which stores the owning pointer and returns a reference that stays
 * valid while the graph grows. An Object keeps its values parallel to the member list in its
 * ClassInfo, which several objects may share and which is copied before a change. An Array checks
 * its shape, bounds and element count once, in its constructor. Lists are put together from these
 * parts: a backing array and an object with three members.
 */
#include "nrbf/graph.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "nrbf/error.h"

namespace nrbf {

namespace {

constexpr std::size_t kMaxRank = 32;  // .NET's own limit

bool is_offset(ArrayShape shape) {
    return shape == ArrayShape::SingleOffset || shape == ArrayShape::JaggedOffset ||
           shape == ArrayShape::RectangularOffset;
}

// True for the one-dimensional shapes, with or without a lower bound; the Array constructor
// demands exactly one length for them.
bool is_vector(ArrayShape shape) {
    return shape != ArrayShape::Rectangular && shape != ArrayShape::RectangularOffset;
}

bool is_array_type(const TypeInfo& type) {
    switch (type.binary) {
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
        case BinaryType::PrimitiveArray:
            return true;
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return !type.class_name.empty() && type.class_name.back() == ']';
        default:
            return false;
    }
}

// Rank is tested before the element type, so a two-dimensional array whose elements are arrays is
// Rectangular, not Jagged.
ArrayShape shape_for(const TypeInfo& element, std::size_t rank, bool offset) {
    if (rank > 1) return offset ? ArrayShape::RectangularOffset : ArrayShape::Rectangular;
    if (is_array_type(element)) return offset ? ArrayShape::JaggedOffset : ArrayShape::Jagged;
    return offset ? ArrayShape::SingleOffset : ArrayShape::Single;
}

// The default value .NET leaves in unused capacity of a primitive array.
Primitive zero_of(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return false;
        case PrimitiveType::Byte:
            return std::uint8_t{0};
        case PrimitiveType::Char:
            return Char{};
        case PrimitiveType::Decimal:
            return Decimal{"0"};
        case PrimitiveType::Double:
            return 0.0;
        case PrimitiveType::Int16:
            return std::int16_t{0};
        case PrimitiveType::Int32:
            return std::int32_t{0};
        case PrimitiveType::Int64:
            return std::int64_t{0};
        case PrimitiveType::SByte:
            return std::int8_t{0};
        case PrimitiveType::Single:
            return 0.0f;
        case PrimitiveType::TimeSpan:
            return TimeSpan{};
        case PrimitiveType::DateTime:
            return DateTime{};
        case PrimitiveType::UInt16:
            return std::uint16_t{0};
        case PrimitiveType::UInt32:
            return std::uint32_t{0};
        case PrimitiveType::UInt64:
            return std::uint64_t{0};
        default:
            throw Error("no list of primitive type " + std::string(name_of(type)));
    }
}

// Capacity after `count` Adds to a new list: 0, then 4, doubling as needed.
std::int32_t grown_capacity(std::size_t count) {
    if (count == 0) return 0;
    // Five items give bit_ceil(5) = 8, while one to four items give 4.
    const std::size_t capacity = std::max<std::size_t>(4, std::bit_ceil(count));
    // The largest power of two that fits is 2^30, so a count above that is rounded up to 2^31 and
    // refused here.
    if (capacity > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw Error("list too long");
    }
    return static_cast<std::int32_t>(capacity);
}

}  // namespace

Object::Object(std::string class_name, LibraryName library)
    : Node(NodeKind::Object),
      info_(std::make_shared<ClassInfo>(ClassInfo{std::move(class_name), std::move(library), {}})) {
}

// Takes over shared metadata and makes one null value per member. The info must not be null, as
// its member count is read at once.
Object::Object(std::shared_ptr<ClassInfo> info)
    : Node(NodeKind::Object), info_(std::move(info)), values_(info_->members.size()) {}

// Searches in member order, so the first of two members with the same name wins. The pointer leads
// into values_ and may dangle after the next add.
const Value* Object::find(std::string_view name) const {
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (info_->members[i].name == name) return &values_[i];
    }
    return nullptr;
}

Value* Object::find(std::string_view name) {
    // Reuses the const search. Casting const away is allowed because this overload runs on a
    // non-const object.
    return const_cast<Value*>(static_cast<const Object*>(this)->find(name));
}

const Value& Object::at(std::string_view name) const {
    if (const Value* v = find(name)) return *v;
    throw Error("class " + class_name() + " has no member " + std::string(name));
}

Value& Object::at(std::string_view name) {
    return const_cast<Value&>(static_cast<const Object*>(this)->at(name));
}

// Metadata and value grow together to keep both lists the same length; find and value(index) rely
// on matching positions.
Object& Object::add(std::string name, TypeInfo type, Value value) {
    own_info().members.push_back(MemberInfo{std::move(name), std::move(type)});
    values_.push_back(std::move(value));
    return *this;
}

Object& Object::add(std::string name, Value value) {
    // The type has to be worked out before the value is moved away.
    TypeInfo type = type_for(value);
    return add(std::move(name), std::move(type), std::move(value));
}

void Object::set_typed(bool typed) {
    // Compares first so that setting the same flag again does not split off a copy of shared
    // metadata.
    if (info_->typed != typed) own_info().typed = typed;
}

// add and set_typed change metadata through this function. After a copy the other objects keep the
// old ClassInfo, and so does a reference obtained earlier from info().
ClassInfo& Object::own_info() {
    // Objects read from one stream share metadata; change a private copy.
    if (info_.use_count() > 1) info_ = std::make_shared<ClassInfo>(*info_);
    return *info_;
}

Array::Array(ArrayShape shape, TypeInfo element_type, std::vector<std::int32_t> lengths,
             std::vector<std::int32_t> lower_bounds, std::vector<Value> elements)
    : Node(NodeKind::Array),
      shape_(shape),
      element_type_(std::move(element_type)),
      lengths_(std::move(lengths)),
      lower_bounds_(std::move(lower_bounds)),
      elements_(std::move(elements)) {
    if (lengths_.empty() || lengths_.size() > kMaxRank) throw Error("array rank out of range");
    if (is_vector(shape_) && lengths_.size() != 1) throw Error("vector array of rank > 1");
    // Bounds may be left out, which means zero in every dimension. This must come before the size
    // comparison below, which would otherwise refuse an empty list.
    if (lower_bounds_.empty()) lower_bounds_.assign(lengths_.size(), 0);
    if (lower_bounds_.size() != lengths_.size()) throw Error("array bounds do not match rank");
    // An offset shape with all-zero bounds is accepted; the reverse, a plain shape with a nonzero
    // bound, is not.
    if (!is_offset(shape_) && std::any_of(lower_bounds_.begin(), lower_bounds_.end(),
                                          [](std::int32_t b) { return b != 0; })) {
        throw Error("array without offset has a lower bound");
    }
    std::size_t count = 1;
    for (std::int32_t length : lengths_) {
        if (length < 0) throw Error("negative array length");
        count *= static_cast<std::size_t>(length);
        // Checked after every factor, so the product is still small enough not to wrap a 64-bit
        // size_t in the next step. Lengths 3 and 4 need 12 elements, and any zero length needs
        // none.
        if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw Error("array too large");
        }
    }
    if (count != elements_.size()) throw Error("array lengths do not match its elements");
}

Graph::Graph() = default;
Graph::~Graph() = default;
// Moving hands over the owning pointers, not the nodes, so node addresses and references to them
// stay valid.
Graph::Graph(Graph&&) noexcept = default;
Graph& Graph::operator=(Graph&&) noexcept = default;

String& Graph::make_string(std::string text) {
    return adopt(std::make_unique<String>(std::move(text)));
}

Object& Graph::make_object(std::string class_name, LibraryName library) {
    return adopt(std::make_unique<Object>(std::move(class_name), std::move(library)));
}

Object& Graph::make_enum(std::string enum_name, LibraryName library, std::int32_t value) {
    Object& object = make_object(std::move(enum_name), std::move(library));
    object.set_value_type(true);
    object.add("value__", value);
    return object;
}

Array& Graph::make_array(TypeInfo element_type, std::vector<Value> elements) {
    // Must come before the cast below, which would otherwise turn a larger size into a wrong
    // length.
    if (elements.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw Error("array too large");
    }
    const auto length = static_cast<std::int32_t>(elements.size());
    return make_array(std::move(element_type), {length}, {0}, std::move(elements));
}

Array& Graph::make_array(TypeInfo element_type, std::vector<std::int32_t> lengths,
                         std::vector<std::int32_t> lower_bounds, std::vector<Value> elements) {
    const bool offset = std::any_of(lower_bounds.begin(), lower_bounds.end(),
                                    [](std::int32_t b) { return b != 0; });
    // The shape is derived while element_type and lengths are still intact, as the next statement
    // moves from them. Empty lengths also get a shape here and are refused by the Array
    // constructor.
    const ArrayShape shape = shape_for(element_type, lengths.size(), offset);
    return adopt(std::make_unique<Array>(shape, std::move(element_type), std::move(lengths),
                                         std::move(lower_bounds), std::move(elements)));
}

// Five items with default options give an _items array of 8 slots, three of them padding, with
// _size 5 and _version 5.
Object& Graph::make_list(const TypeInfo& element_type, std::vector<Value> items,
                         ListOptions options) {
    const std::size_t count = items.size();
    const std::int32_t capacity = options.capacity.value_or(grown_capacity(count));
    if (capacity < 0 || static_cast<std::size_t>(capacity) < count) {
        throw Error("list capacity below its size");
    }
    // The cast cannot overflow, since count is at most capacity, which is itself a std::int32_t.
    const auto size = static_cast<std::int32_t>(count);

    Array* storage = nullptr;
    // Capacity 0 implies no items, as a capacity below the count was refused above. An empty list
    // with a larger capacity gets an array of its own.
    const bool shared = capacity == 0;
    if (shared) {
        auto it = empty_list_items_.find(qualified_name(element_type));
        // The array found here belongs to other lists too, so putting elements into it later would
        // change all of them.
        if (it != empty_list_items_.end()) storage = it->second;
    }
    if (!storage) {
        Value padding = options.padding;
        // Slots of a primitive array cannot be null, so they get the type's zero; for other
        // element types a null padding stays null.
        if (padding.is_null() && element_type.binary == BinaryType::Primitive) {
            padding = Value(zero_of(element_type.primitive));
        }
        // This can only lengthen items, because capacity is at least count.
        items.resize(static_cast<std::size_t>(capacity), padding);
        storage = &make_array(element_type, std::move(items));
        // Remembers the first empty array for this element type. The map holds a plain pointer,
        // while nodes_ owns the array.
        if (shared) empty_list_items_[qualified_name(element_type)] = storage;
    }

    Object& list = make_object(list_class_name(element_type));
    list.add("_items", array_type_of(element_type), Value(*storage));
    list.add("_size", size);
    // Without an explicit version, the item count stands for one change per Add.
    list.add("_version", options.version.value_or(size));
    return list;
}

}  // namespace nrbf
