/*
 * Serializes a graph to NRBF bytes in one forward pass, driven by a queue. The root goes in first;
 * each node taken out is written as a record, and the objects and arrays it refers to get an id
 * and join the queue, so a reference can precede its target. Strings and most value types are
 * written in place instead. Records start through begin(), which first emits the nulls an array
 * has held back. A library record goes out on the first lookup of its id, so lookups must come
 * before the record that needs the id. A graph that fails a check ends in an Error and yields no
 * bytes.
 */
#include <deque>
#include <limits>
#include <unordered_map>
#include <vector>

#include "nrbf/detail/byte_sink.h"
#include "nrbf/detail/primitive_codec.h"
#include "nrbf/detail/record_type.h"
#include "nrbf/nrbf.h"

namespace nrbf {

namespace {

using detail::ByteSink;
using detail::RecordType;

// Value types nest inline; deeper than this is a cycle or a graph no reader would take.
constexpr int kMaxInlineDepth = 256;

// The shapes whose array header carries lower bounds after the lengths.
bool is_offset_shape(ArrayShape shape) {
    return shape == ArrayShape::SingleOffset || shape == ArrayShape::JaggedOffset ||
           shape == ArrayShape::RectangularOffset;
}

// Null runs are only used inside one-dimensional arrays, as the formatter does.
bool uses_null_runs(ArrayShape shape) {
    return shape == ArrayShape::Single || shape == ArrayShape::SingleOffset;
}

// The result is a reference, so the system case needs an object that outlives the call. Only
// BinaryType::Class uses its library field.
const LibraryName& library_of(const TypeInfo& type) {
    static const LibraryName kSystem;
    return type.binary == BinaryType::Class ? type.library : kSystem;
}

// The actual value wins over the declaration: an object from library B in a member declared with a
// class of library A gives B. An array answers for its element type, null falls back to the
// declared type, and strings and primitives count as system.
const LibraryName& library_of(const Value& value, const TypeInfo& declared) {
    if (const Object* object = value.object()) return object->library();
    if (const Array* array = value.array()) return library_of(array->element_type());
    if (value.is_null()) return library_of(declared);
    static const LibraryName kSystem;
    return kSystem;
}

// Lays a graph out the way the .NET formatter does: ids from one counter that also moves on
// for libraries, value types and repeated references; objects met in members are queued and
// written after the current one; class metadata is repeated by id for an identical class.
class Writer {
  public:
    explicit Writer(const Graph& graph) : graph_(graph) {}

    // Good for one call per Writer, because the counter and the caches are set up only by
    // construction. The header contains the root's id, so that id is taken first and is 1.
    std::vector<std::uint8_t> run() {
        const Node* root = graph_.root();
        if (!root) throw Error("the graph has no root");
        const std::int32_t root_id = id_for(*root).first;
        begin(RecordType::SerializationHeader);
        out_.i32(root_id);
        out_.i32(-1);  // no headers
        out_.i32(1);
        out_.i32(0);
        queue_.push_back(root);
        // A loop instead of recursion, so a long linked list does not deepen the call stack.
        // Cycles end because a node is queued only when its id is fresh.
        while (!queue_.empty()) {
            const Node* node = queue_.front();
            queue_.pop_front();
            write_node(*node, ids_.at(node));
        }
        begin(RecordType::MessageEnd);
        return out_.take();
    }

  private:
    // The id is that of the object whose record carried the full metadata, and is negative if that
    // was an inline value type. The info pointer refers into the graph.
    struct ClassRecord {
        std::int32_t id;
        const ClassInfo* info;
    };

    // --- ids ------------------------------------------------------------------------------

    std::int32_t next_id() {
        // The maximum itself is not handed out, so the increment cannot overflow and
        // write_inline() can negate any id.
        if (counter_ == std::numeric_limits<std::int32_t>::max()) throw Error("too many objects");
        return counter_++;
    }

    // The formatter's id lookup: repeating the object just asked about costs nothing, any
    // other lookup moves the counter on, even for an object that already has an id.
    std::pair<std::int32_t, bool> id_for(const Node& node) {
        if (&node == previous_) return {previous_id_, false};
        // Example: A gets 1 and B gets 2. Asking for A again takes candidate 3, drops it and
        // returns 1, so the next new node gets 4.
        const std::int32_t candidate = next_id();
        auto [it, fresh] = ids_.try_emplace(&node, candidate);
        previous_ = &node;
        previous_id_ = it->second;
        return {it->second, fresh};
    }

    // Queues a node only on its first lookup, which is what keeps it from being written twice.
    std::int32_t schedule(const Node& node) {
        auto [id, fresh] = id_for(node);
        if (fresh) queue_.push_back(&node);
        return id;
    }

    // May emit a BinaryLibrary record, so a first lookup must happen between records and not
    // inside one. The system library has no record and gives 0, an id the counter never produces.
    std::int32_t library_id(const LibraryName& library) {
        if (library.is_system()) return 0;
        const std::string* address = &library.str();
        if (auto it = library_by_address_.find(address); it != library_by_address_.end()) {
            return it->second;
        }
        // Equal names can sit in different strings, and the name map gives them one id. The
        // address map then spares hashing the text on later lookups; it relies on the graph
        // keeping its strings alive and unchanged during the write.
        auto it = library_by_name_.find(library.str());
        if (it == library_by_name_.end()) {
            const std::int32_t id = next_id();
            // As a result, the next lookup of the node last asked about misses the shortcut and
            // uses up an id.
            previous_ = nullptr;  // the formatter asks for an id of a fresh string here
            it = library_by_name_.emplace(library.str(), id).first;
            begin(RecordType::BinaryLibrary);
            out_.i32(id);
            out_.string(library.str());
        }
        library_by_address_.emplace(address, it->second);
        return it->second;
    }

    // --- records --------------------------------------------------------------------------

    void begin(RecordType type) {
        flush_nulls();
        out_.u8(static_cast<std::uint8_t>(type));
    }

    void flush_nulls() {
        if (pending_nulls_ == 0) return;
        const std::uint32_t count = pending_nulls_;
        // Cleared before begin() is called, because begin() calls back into this method and would
        // otherwise recurse without end. One null takes a plain ObjectNull, 2 to 255 fit the
        // one-byte count, and 256 or more need the 32-bit count.
        pending_nulls_ = 0;
        if (count == 1) {
            begin(RecordType::ObjectNull);
        } else if (count < 256) {
            begin(RecordType::ObjectNullMultiple256);
            out_.u8(static_cast<std::uint8_t>(count));
        } else {
            begin(RecordType::ObjectNullMultiple);
            out_.i32(static_cast<std::int32_t>(count));
        }
    }

    void reference(std::int32_t id) {
        begin(RecordType::MemberReference);
        out_.i32(id);
    }

    void write_node(const Node& node, std::int32_t id) {
        switch (node.kind()) {
            case NodeKind::String:
                write_string_record(static_cast<const String&>(node), id);
                break;
            case NodeKind::Object:
                write_object(static_cast<const Object&>(node), id);
                break;
            case NodeKind::Array:
                write_array(static_cast<const Array&>(node), id);
                break;
        }
    }

    void write_string_record(const String& string, std::int32_t id) {
        begin(RecordType::BinaryObjectString);
        out_.i32(id);
        out_.string(string.text());
    }

    // Strings met in members and elements are not queued: the first sight writes the text in
    // place, later ones a reference. Identity is the node's address, so two String nodes with
    // equal text are both written in full.
    void write_string(const String& string) {
        auto [id, fresh] = id_for(string);
        if (fresh) {
            write_string_record(string, id);
        } else {
            reference(id);
        }
    }

    // --- objects --------------------------------------------------------------------------

    void write_object(const Object& object, std::int32_t id) {
        // Libraries come before the record that names them.
        library_id(object.library());
        // The value's own library is looked up before the declared one. The order matters, since
        // each new library takes the next id and writes its record at once.
        for (std::size_t i = 0; i < object.size(); ++i) {
            const TypeInfo& type = object.member(i).type;
            if (type.binary == BinaryType::Primitive || type.binary == BinaryType::String) continue;
            library_id(library_of(object.value(i), type));
            library_id(library_of(type));
        }
        write_class_header(object, id);
        for (std::size_t i = 0; i < object.size(); ++i)
            write_member(object, i);
    }

    void write_class_header(const Object& object, std::int32_t id) {
        const ClassInfo& info = object.info();
        // The short form holds just this object's id and the id of the earlier object whose
        // metadata applies.
        if (const ClassRecord* earlier = matching_class_record(info)) {
            begin(RecordType::ClassWithId);
            out_.i32(id);
            out_.i32(earlier->id);
            return;
        }
        const bool user = !info.library.is_system();
        if (info.typed) {
            begin(user ? RecordType::ClassWithMembersAndTypes
                       : RecordType::SystemClassWithMembersAndTypes);
        } else {
            begin(user ? RecordType::ClassWithMembers : RecordType::SystemClassWithMembers);
        }
        out_.i32(id);
        out_.string(info.name);
        out_.i32(checked_count(info.members.size()));
        for (const MemberInfo& member : info.members)
            out_.string(member.name);
        // Two passes: first one byte per member for the kind, then the details of those that have
        // any. An Int32 member followed by a string member gives the bytes 0 and 1, then a single
        // 8.
        if (info.typed) {
            for (const MemberInfo& member : info.members) {
                out_.u8(static_cast<std::uint8_t>(member.type.binary));
            }
            for (const MemberInfo& member : info.members)
                write_additional_info(member.type);
        }
        // write_object() has already registered this library, so this is a pure lookup. A first
        // lookup here would put a BinaryLibrary record in the middle of the class record.
        if (user) out_.i32(library_id(info.library));
        // Keeps an existing entry. A class with the same key but different members therefore
        // writes its full metadata for each object.
        class_records_.try_emplace(class_key(info), ClassRecord{id, &info});
    }

    // The first record of a class with the same members, if any; the formatter keys its
    // metadata by class and keeps the first record it wrote.
    const ClassRecord* matching_class_record(const ClassInfo& info) {
        if (auto it = match_by_info_.find(&info); it != match_by_info_.end()) return it->second;
        auto it = class_records_.find(class_key(info));
        if (it == class_records_.end()) return nullptr;
        const ClassInfo& first = *it->second.info;
        const bool same = first.typed == info.typed && first.members == info.members;
        const ClassRecord* match = same ? &it->second : nullptr;
        // A null match is cached too, and stays correct because the first record of a key is never
        // replaced. The pointers survive rehashing, as unordered_map does not move its elements.
        // The not-found case above is left uncached, since the caller then adds the record.
        match_by_info_.emplace(&info, match);
        return match;
    }

    static std::string class_key(const ClassInfo& info) {
        return info.name + '\n' + info.library.str();
    }

    // Rejects declarations before their codes reach the output. Null is not a declarable
    // primitive, and a primitive String is refused as an element type, whether of this array or of
    // a PrimitiveArray member.
    static void check_declared(const TypeInfo& type, bool array_element) {
        if (type.binary > BinaryType::PrimitiveArray) throw Error("unknown binary type");
        const bool has_primitive =
            type.binary == BinaryType::Primitive || type.binary == BinaryType::PrimitiveArray;
        if (!has_primitive) return;
        const auto code = static_cast<std::uint8_t>(type.primitive);
        const bool element = array_element || type.binary == BinaryType::PrimitiveArray;
        if (!detail::is_primitive_code(code) || type.primitive == PrimitiveType::Null ||
            (element && type.primitive == PrimitiveType::String)) {
            throw Error("primitive type " + std::string(name_of(type.primitive)) +
                        " cannot be declared here");
        }
    }

    void write_additional_info(const TypeInfo& type, bool array_element = false) {
        check_declared(type, array_element);
        switch (type.binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                out_.u8(static_cast<std::uint8_t>(type.primitive));
                break;
            case BinaryType::SystemClass:
                out_.string(type.class_name);
                break;
            case BinaryType::Class:
                // library_id() would return 0 here, which matches no library record.
                if (type.library.is_system()) {
                    throw Error("class type " + type.class_name + " has no library");
                }
                out_.string(type.class_name);
                out_.i32(library_id(type.library));
                break;
            default:
                break;
        }
    }

    void write_member(const Object& object, std::size_t index) {
        const TypeInfo& type = object.member(index).type;
        const Value& value = object.value(index);
        const bool typed = object.info().typed;
        // Without member types on the record, every value has to describe itself.
        if (typed && type.binary == BinaryType::Primitive) {
            // Bare bytes with no record type in front, because the class metadata already gives
            // the type. The lambda builds its text only when the check fails.
            write_raw_primitive(value, type.primitive, [&] {
                return "member " + object.member(index).name + " of " + object.class_name();
            });
            return;
        }
        if (value.is_null()) {
            begin(RecordType::ObjectNull);
            return;
        }
        // Only members declared as Object hold value types by reference.
        const bool declared_object = typed && type.binary == BinaryType::Object;
        write_record_value(value, !declared_object);
    }

    template <typename Describe>
    void write_raw_primitive(const Value& value, PrimitiveType type, Describe describe) {
        const Primitive* primitive = value.primitive();
        // The match is exact, without widening: an Int16 in a member declared Int32 throws, and so
        // does null.
        if (!primitive || type_of(*primitive) != type) {
            throw Error(describe() + " is declared " + std::string(name_of(type)) + " but holds " +
                        value.describe());
        }
        detail::write_primitive(out_, *primitive);
    }

    // A non-null member or element that is written as a record of its own.
    void write_record_value(const Value& value, bool value_types_inline) {
        if (const Primitive* primitive = value.primitive()) {
            begin(RecordType::MemberPrimitiveTyped);
            out_.u8(static_cast<std::uint8_t>(type_of(*primitive)));
            detail::write_primitive(out_, *primitive);
        } else if (const String* string = value.string()) {
            write_string(*string);
        } else if (const Object* object = value.object();
                   object && object->value_type() && value_types_inline) {
            write_inline(*object);
        } else {
            // Only the id goes out here; the node's own record follows when run() takes it from
            // the queue. Value types held in Object slots take this path as well.
            reference(schedule(*value.node()));
        }
    }

    // Writes the object in the middle of its owner. The depth limit stops a value type that
    // contains itself from exhausting the stack: 256 levels pass, the next one throws.
    void write_inline(const Object& object) {
        if (++depth_ > kMaxInlineDepth) {
            throw Error("value types nested deeper than " + std::to_string(kMaxInlineDepth) +
                        " (a value type that contains itself?)");
        }
        // Value types get negative ids from the shared counter and are not entered in ids_, so the
        // same node met twice inline is written out twice.
        const std::int32_t id = -next_id();
        write_object(object, id);
        --depth_;
    }

    // --- arrays ---------------------------------------------------------------------------

    void write_array(const Array& array, std::int32_t id) {
        const TypeInfo& element = array.element_type();
        // The element library has to be out before the array header that names its id.
        if (element.binary != BinaryType::Primitive) library_id(library_of(element));
        write_array_header(array, id);
        if (element.binary == BinaryType::Primitive) {
            write_primitive_elements(array);
            return;
        }
        for (const Value& value : array.elements()) {
            if (!value.is_null()) {
                write_record_value(value, element.binary != BinaryType::Object);
            } else if (uses_null_runs(array.shape())) {
                // Only counted for now. The next begin() writes the run, so in {null, null, x} one
                // record for two nulls precedes x.
                ++pending_nulls_;
            } else {
                begin(RecordType::ObjectNull);
            }
        }
        // Nulls at the end of the array have no later element to trigger the flush.
        flush_nulls();
    }

    // The product of the lengths must equal the number of elements: lengths 2 and 3 need 6.
    static void check_layout(const Array& array) {
        if (array.shape() > ArrayShape::RectangularOffset) throw Error("unknown array shape");
        std::size_t count = 1;
        for (std::int32_t n : array.lengths())
            count *= static_cast<std::size_t>(n);
        if (count != array.size()) throw Error("array lengths do not match its elements");
    }

    void write_array_header(const Array& array, std::int32_t id) {
        check_layout(array);
        const TypeInfo& element = array.element_type();
        const std::int32_t length = checked_count(array.size());
        // The compact records exist only for zero-based one-dimensional arrays of primitives,
        // strings or Object. Other element types, such as Class, leave the switch and use the
        // general BinaryArray form below.
        if (array.shape() == ArrayShape::Single) {
            switch (element.binary) {
                case BinaryType::Primitive:
                    check_declared(element, true);
                    begin(RecordType::ArraySinglePrimitive);
                    out_.i32(id);
                    out_.i32(length);
                    out_.u8(static_cast<std::uint8_t>(element.primitive));
                    return;
                case BinaryType::String:
                case BinaryType::Object:
                    begin(element.binary == BinaryType::String ? RecordType::ArraySingleString
                                                               : RecordType::ArraySingleObject);
                    out_.i32(id);
                    out_.i32(length);
                    return;
                default:
                    break;
            }
        }
        begin(RecordType::BinaryArray);
        out_.i32(id);
        out_.u8(static_cast<std::uint8_t>(array.shape()));
        out_.i32(checked_count(array.lengths().size()));
        for (std::int32_t n : array.lengths())
            out_.i32(n);
        if (is_offset_shape(array.shape())) {
            for (std::int32_t bound : array.lower_bounds())
                out_.i32(bound);
        }
        check_declared(element, true);
        out_.u8(static_cast<std::uint8_t>(element.binary));
        write_additional_info(element, true);
    }

    void write_primitive_elements(const Array& array) {
        const PrimitiveType type = array.element_type().primitive;
        auto describe = [] { return std::string("array element"); };
        if (type != PrimitiveType::Char) {
            for (const Value& value : array.elements())
                write_raw_primitive(value, type, describe);
            return;
        }
        // Units are gathered first because a surrogate pair spans two of them, and handling
        // elements one by one would split it.
        std::vector<char16_t> units;
        units.reserve(array.size());
        for (const Value& value : array.elements()) {
            const Char* c = value.get_if<Char>();
            if (!c) throw Error("Char array element holds " + value.describe());
            units.push_back(c->unit);
        }
        detail::write_char_units(out_, units);
    }

    // Counts are stored as signed 32-bit integers, so a larger one throws instead of wrapping to a
    // negative number.
    static std::int32_t checked_count(std::size_t count) {
        if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw Error("count too large to write");
        }
        return static_cast<std::int32_t>(count);
    }

    // Held by reference, and several maps below point into it, so the graph must outlive the
    // Writer and stay unchanged during run().
    const Graph& graph_;
    ByteSink out_;
    std::int32_t counter_ = 1;
    const Node* previous_ = nullptr;
    std::int32_t previous_id_ = 0;
    // Holds strings and queued nodes, but not value types written inline.
    std::unordered_map<const Node*, std::int32_t> ids_;
    // Nodes that have an id but whose record is still to be written.
    std::deque<const Node*> queue_;
    std::unordered_map<const std::string*, std::int32_t> library_by_address_;
    std::unordered_map<std::string, std::int32_t> library_by_name_;
    std::unordered_map<std::string, ClassRecord> class_records_;
    std::unordered_map<const ClassInfo*, const ClassRecord*> match_by_info_;
    // Nulls counted by write_array() and not yet written; begin() brings this back to 0 before any
    // other record.
    std::uint32_t pending_nulls_ = 0;
    int depth_ = 0;
};

}  // namespace

// Each call uses a new Writer, so ids start at 1 again and no state passes between graphs.
std::vector<std::uint8_t> write(const Graph& graph) {
    return Writer(graph).run();
}

}  // namespace nrbf
