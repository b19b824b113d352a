/*
 * Reads an NRBF stream, the .NET binary serialization format, into a Graph in one forward pass.
 * read() builds a Parser, whose parse() checks the header, reads top-level records until
 * MessageEnd, then patches forward references and sets the root. Objects and arrays are registered
 * under their ids before their contents are read, so cycles need no special handling. Nested
 * records go through read_slot(), which calls read_node() again, so nesting in the stream becomes
 * recursion here. Member and element counts are compared with the bytes left before value storage
 * is sized from them.
 */
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "nrbf/detail/byte_cursor.h"
#include "nrbf/detail/primitive_codec.h"
#include "nrbf/detail/record_type.h"
#include "nrbf/nrbf.h"

namespace nrbf {

namespace {

using detail::ByteCursor;
using detail::RecordType;

constexpr std::int32_t kMaxRank = 32;

bool is_known_record(std::uint8_t code) {
    return code <= 17 || code == 21 || code == 22;
}

// True for records that define an object, string or array. The list has to match the cases of
// read_node(), which fails on a code it does not handle.
bool is_node_record(std::uint8_t code) {
    switch (static_cast<RecordType>(code)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return true;
        default:
            return false;
    }
}

// These shapes store one lower bound per dimension after the lengths. If one were missing here,
// its bounds would be read as the element type.
bool is_offset_shape(ArrayShape shape) {
    return shape == ArrayShape::SingleOffset || shape == ArrayShape::JaggedOffset ||
           shape == ArrayShape::RectangularOffset;
}

bool is_vector_shape(ArrayShape shape) {
    return shape != ArrayShape::Rectangular && shape != ArrayShape::RectangularOffset;
}

// A MemberReference to an id not read yet; patched once the whole stream is in.
struct Fixup {
    // Points into the values of an object or array already in the graph, so that storage must not
    // be resized or moved until resolve_references() has run.
    Value* slot;
    std::int32_t id;
    std::size_t offset;
};

class Parser {
  public:
    Parser(std::span<const std::uint8_t> bytes, const ReadOptions& options)
        : in_(bytes), options_(options), null_slots_left_(options.max_null_run_slots) {}

    Graph parse() {
        read_header();
        while (read_top_level_record()) {
        }
        // A reference may name an object from a later top-level record, so the rest are resolved
        // only when no more nodes can appear.
        resolve_references();
        attach_root();
        return std::move(graph_);
    }

  private:
    // Counts one level of nesting for as long as it lives, which bounds the recursion. A top-level
    // object is level 0; with max_depth 1 its member objects are accepted, but a node nested in
    // one of those is refused.
    class DepthGuard {
      public:
        DepthGuard(Parser& parser, std::size_t offset) : parser_(parser) {
            if (++parser_.depth_ > parser_.options_.max_depth) {
                ByteCursor::fail_at(offset, "records nested deeper than " +
                                                std::to_string(parser_.options_.max_depth));
            }
        }
        ~DepthGuard() { --parser_.depth_; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

      private:
        Parser& parser_;
    };

    void read_header() {
        if (in_.remaining() == 0) in_.fail("empty stream");
        if (in_.u8() != static_cast<std::uint8_t>(RecordType::SerializationHeader)) {
            ByteCursor::fail_at(0, "stream does not start with a SerializationHeader");
        }
        root_id_ = in_.i32();
        in_.i32();  // header id: only remoting headers use it
        const std::size_t version_offset = in_.offset();
        const std::int32_t major = in_.i32();
        const std::int32_t minor = in_.i32();
        if (major != 1 || minor != 0) {
            ByteCursor::fail_at(version_offset, "unsupported format version " +
                                                    std::to_string(major) + "." +
                                                    std::to_string(minor));
        }
    }

    // False once MessageEnd is read.
    bool read_top_level_record() {
        if (in_.remaining() == 0) in_.fail("stream ends without MessageEnd");
        const std::size_t start = in_.offset();
        const std::uint8_t code = in_.u8();
        switch (static_cast<RecordType>(code)) {
            case RecordType::MessageEnd:
                return false;
            case RecordType::BinaryLibrary:
                read_library();
                return true;
            case RecordType::SerializationHeader:
                // No break follows because fail_at() must not return; if it did, control would run
                // into the next case.
                ByteCursor::fail_at(start, "second SerializationHeader");
            case RecordType::MethodCall:
            case RecordType::MethodReturn:
                ByteCursor::fail_at(
                    start, detail::record_name(code) + ": remoting calls are not supported");
            default:
                break;
        }
        // The order decides the message: an unknown code is reported as such, while a known one
        // such as ObjectNull or MemberReference is reported as misplaced, since it needs a slot to
        // fill.
        if (!is_known_record(code)) ByteCursor::fail_at(start, detail::record_name(code));
        if (!is_node_record(code)) {
            ByteCursor::fail_at(start, detail::record_name(code) + " outside an object");
        }
        read_node(code, false);
        return true;
    }

    Node& read_node(std::uint8_t code, bool nested) {
        switch (static_cast<RecordType>(code)) {
            case RecordType::ClassWithId:
                return read_class_with_id(nested);
            case RecordType::SystemClassWithMembers:
                return read_class(false, false, nested);
            case RecordType::ClassWithMembers:
                return read_class(false, true, nested);
            case RecordType::SystemClassWithMembersAndTypes:
                return read_class(true, false, nested);
            case RecordType::ClassWithMembersAndTypes:
                return read_class(true, true, nested);
            case RecordType::BinaryObjectString:
                return read_string();
            case RecordType::BinaryArray:
                return read_binary_array();
            case RecordType::ArraySinglePrimitive:
                return read_single_primitive_array();
            case RecordType::ArraySingleObject:
                return read_single_array(TypeInfo::of_object());
            case RecordType::ArraySingleString:
                return read_single_array(TypeInfo::of_string());
            default:
                break;
        }
        in_.fail(detail::record_name(code) + " where an object was expected");
    }

    // --- ids, libraries, references ------------------------------------------------------

    void register_id(std::int32_t id, Node& node, std::size_t offset) {
        // Objects, arrays and strings share one id space, in which negative ids are allowed. Zero
        // is refused, so a reference to 0 can never resolve.
        if (id == 0) ByteCursor::fail_at(offset, "object id 0");
        if (!objects_.emplace(id, &node).second) {
            ByteCursor::fail_at(offset, "duplicate object id " + std::to_string(id));
        }
    }

    // Also called from read_slot(), since a library may be defined just ahead of the nested object
    // that uses it. Library ids have their own map and may equal object ids.
    void read_library() {
        const std::size_t id_offset = in_.offset();
        const std::int32_t id = in_.i32();
        const std::size_t name_offset = in_.offset();
        std::string name = in_.string();
        if (name.empty()) ByteCursor::fail_at(name_offset, "empty library name");
        if (!libraries_.emplace(id, LibraryName(std::move(name))).second) {
            ByteCursor::fail_at(id_offset, "duplicate library id " + std::to_string(id));
        }
    }

    // Unlike object references, library ids are not patched later: the BinaryLibrary record must
    // come before the first use of its id.
    LibraryName read_library_ref() {
        const std::size_t offset = in_.offset();
        const std::int32_t id = in_.i32();
        auto it = libraries_.find(id);
        if (it == libraries_.end()) {
            ByteCursor::fail_at(offset, "library id " + std::to_string(id) + " not defined");
        }
        return it->second;
    }

    // An object that something refers to has identity, whatever its id says.
    static void mark_referenced(Node& node) {
        // Only Object has the flag, hence the kind test before the cast. The root is marked this
        // way too, even if no slot refers to it.
        if (node.kind() == NodeKind::Object) static_cast<Object&>(node).set_value_type(false);
    }

    // Fills the slot at once if the target is registered, which includes an object whose members
    // are still being read, so a self-reference resolves here. Otherwise the slot stays null until
    // resolve_references().
    void link(Value& slot, std::int32_t id, std::size_t offset) {
        auto it = objects_.find(id);
        if (it == objects_.end()) {
            fixups_.push_back(Fixup{&slot, id, offset});
            return;
        }
        slot = Value(it->second);
        mark_referenced(*it->second);
    }

    void resolve_references() {
        for (const Fixup& fixup : fixups_) {
            auto it = objects_.find(fixup.id);
            if (it == objects_.end()) {
                ByteCursor::fail_at(fixup.offset,
                                    "reference to undefined object " + std::to_string(fixup.id));
            }
            *fixup.slot = Value(it->second);
            mark_referenced(*it->second);
        }
    }

    void attach_root() {
        auto it = objects_.find(root_id_);
        if (it == objects_.end()) {
            // Offset 1 is the root id field, which follows the single type byte of the header.
            ByteCursor::fail_at(1, "root object " + std::to_string(root_id_) + " not found");
        }
        mark_referenced(*it->second);
        graph_.set_root(*it->second);
    }

    // --- types ----------------------------------------------------------------------------

    BinaryType read_binary_type() {
        const std::size_t offset = in_.offset();
        const std::uint8_t code = in_.u8();
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            ByteCursor::fail_at(offset, "unknown binary type " + std::to_string(code));
        }
        return static_cast<BinaryType>(code);
    }

    // The primitive type of a declared member or array element: never Null, and for array
    // elements never String (both only occur in remoting calls).
    PrimitiveType read_declared_primitive(bool array_element) {
        const std::size_t offset = in_.offset();
        const std::uint8_t code = in_.u8();
        if (!detail::is_primitive_code(code)) {
            ByteCursor::fail_at(offset, "unknown primitive type " + std::to_string(code));
        }
        const auto type = static_cast<PrimitiveType>(code);
        if (type == PrimitiveType::Null || (array_element && type == PrimitiveType::String)) {
            ByteCursor::fail_at(offset, "primitive type " + std::string(name_of(type)) +
                                            " cannot be declared here");
        }
        return type;
    }

    void read_additional_info(TypeInfo& type) {
        switch (type.binary) {
            case BinaryType::Primitive:
                type.primitive = read_declared_primitive(false);
                break;
            case BinaryType::PrimitiveArray:
                type.primitive = read_declared_primitive(true);
                break;
            case BinaryType::SystemClass:
                type.class_name = in_.string();
                break;
            case BinaryType::Class:
                type.class_name = in_.string();
                type.library = read_library_ref();
                break;
            default:
                break;
        }
    }

    // --- classes --------------------------------------------------------------------------

    Object& read_class(bool typed, bool user, bool nested) {
        const std::size_t id_offset = in_.offset();
        const std::int32_t id = in_.i32();
        auto info = std::make_shared<ClassInfo>();
        info->name = in_.string();
        const std::size_t count_offset = in_.offset();
        const std::int32_t count = in_.i32();
        // Every member name takes at least its length byte.
        if (count < 0 || static_cast<std::size_t>(count) > in_.remaining()) {
            ByteCursor::fail_at(count_offset, "member count " + std::to_string(count) +
                                                  " does not fit in the bytes left");
        }
        info->members.resize(static_cast<std::size_t>(count));
        for (MemberInfo& member : info->members)
            member.name = in_.string();
        info->typed = typed;
        // All type bytes come first and the additional data follows as a second block, so the two
        // loops cannot be merged. For an Int32 and a String member the order is Primitive, String,
        // Int32.
        if (typed) {
            for (MemberInfo& member : info->members)
                member.type.binary = read_binary_type();
            for (MemberInfo& member : info->members)
                read_additional_info(member.type);
        }
        if (user) info->library = read_library_ref();
        // Stored before the members are read, so that a member of the same class can already name
        // this id in a ClassWithId record. A repeated id keeps its first entry here, and
        // register_id() then rejects the object.
        classes_.emplace(id, info);
        return read_object(id, id_offset, std::move(info), nested);
    }

    Object& read_class_with_id(bool nested) {
        const std::size_t id_offset = in_.offset();
        const std::int32_t id = in_.i32();
        const std::size_t metadata_offset = in_.offset();
        const std::int32_t metadata_id = in_.i32();
        auto it = classes_.find(metadata_id);
        if (it == classes_.end()) {
            ByteCursor::fail_at(metadata_offset,
                                "no class metadata for object " + std::to_string(metadata_id));
        }
        // The shared pointer is copied, so instances of a class share one ClassInfo, and a change
        // made through one shows in the others.
        return read_object(id, id_offset, it->second, nested);
    }

    Object& read_object(std::int32_t id, std::size_t id_offset, std::shared_ptr<ClassInfo> info,
                        bool nested) {
        // Each member needs at least a byte or a place in a null run. Checking before the
        // allocation keeps a short ClassWithId record from creating slots for a large class that
        // the stream cannot fill.
        if (!fits(info->members.size())) {
            ByteCursor::fail_at(
                id_offset, "object of class " + info->name + " does not fit in the bytes left");
        }
        Object& object = graph_.adopt(std::make_unique<Object>(std::move(info)));
        register_id(id, object, id_offset);
        // The formatter nests value types with negative ids; a reference later undoes this.
        object.set_value_type(nested && id < 0);
        read_members(object);
        return object;
    }

    // Primitive members are stored bare, with no record type byte, so the declared type alone
    // decides how they are read. The others each come as a record.
    void read_members(Object& object) {
        const std::vector<MemberInfo>& members = object.info().members;
        std::size_t i = 0;
        while (i < members.size()) {
            const TypeInfo& type = members[i].type;
            if (type.binary == BinaryType::Primitive) {
                object.value(i++) = Value(detail::read_primitive(in_, type.primitive));
                continue;
            }
            // A null run may cover this member and the record-valued ones after it.
            std::size_t end = i;
            // For members String, Object, Int32, Object the first stretch is two slots. A null run
            // of 2 is accepted there and a run of 3 fails, because it may not pass over the Int32.
            while (end < members.size() && members[end].type.binary != BinaryType::Primitive) {
                ++end;
            }
            std::span<Value> slots(&object.value(i), end - i);
            while (!slots.empty())
                slots = slots.subspan(read_slot(slots));
            i = end;
        }
    }

    // --- strings and arrays ---------------------------------------------------------------

    String& read_string() {
        const std::size_t id_offset = in_.offset();
        const std::int32_t id = in_.i32();
        String& string = graph_.make_string(in_.string());
        register_id(id, string, id_offset);
        return string;
    }

    Array& read_binary_array() {
        const std::size_t id_offset = in_.offset();
        const std::int32_t id = in_.i32();
        const ArrayShape shape = read_shape();
        const std::size_t rank_offset = in_.offset();
        const std::int32_t rank = in_.i32();
        // Rank 1 is accepted for the rectangular shapes too. The check has to precede
        // read_lengths(), which allocates one entry per dimension.
        if (rank < 1 || rank > kMaxRank || (is_vector_shape(shape) && rank != 1)) {
            ByteCursor::fail_at(rank_offset,
                                "array rank " + std::to_string(rank) + " does not suit its shape");
        }
        std::vector<std::int32_t> lengths = read_lengths(static_cast<std::size_t>(rank));
        // Shapes without offsets keep the zeros, so there is one bound per length in either case;
        // the text dump indexes both lists with one counter.
        std::vector<std::int32_t> lower_bounds(lengths.size(), 0);
        if (is_offset_shape(shape)) {
            for (std::int32_t& bound : lower_bounds)
                bound = in_.i32();
        }
        TypeInfo element;
        element.binary = read_binary_type();
        read_additional_info(element);
        // read_additional_info() applies the rules for members, which permit a primitive String,
        // so array elements need this extra test.
        if (element.binary == BinaryType::Primitive && element.primitive == PrimitiveType::String) {
            ByteCursor::fail_at(id_offset, "array of primitive type String");
        }
        return read_array(id, id_offset, shape, std::move(element), std::move(lengths),
                          std::move(lower_bounds));
    }

    ArrayShape read_shape() {
        const std::size_t offset = in_.offset();
        const std::uint8_t code = in_.u8();
        if (code > static_cast<std::uint8_t>(ArrayShape::RectangularOffset)) {
            ByteCursor::fail_at(offset, "unknown array shape " + std::to_string(code));
        }
        return static_cast<ArrayShape>(code);
    }

    std::vector<std::int32_t> read_lengths(std::size_t rank) {
        std::vector<std::int32_t> lengths(rank);
        for (std::int32_t& length : lengths) {
            const std::size_t offset = in_.offset();
            length = in_.i32();
            if (length < 0) {
                ByteCursor::fail_at(offset, "negative array length " + std::to_string(length));
            }
        }
        return lengths;
    }

    Array& read_single_primitive_array() {
        const std::size_t id_offset = in_.offset();
        const std::int32_t id = in_.i32();
        std::vector<std::int32_t> lengths = read_lengths(1);
        const PrimitiveType type = read_declared_primitive(true);
        return read_array(id, id_offset, ArrayShape::Single, TypeInfo::of_primitive(type),
                          std::move(lengths), {0});
    }

    Array& read_single_array(TypeInfo element) {
        const std::size_t id_offset = in_.offset();
        const std::int32_t id = in_.i32();
        std::vector<std::int32_t> lengths = read_lengths(1);
        return read_array(id, id_offset, ArrayShape::Single, std::move(element), std::move(lengths),
                          {0});
    }

    // The three array readers meet here. The size is checked first, then the array is allocated,
    // registered and filled, in that order, so that elements can refer to their own array.
    Array& read_array(std::int32_t id, std::size_t id_offset, ArrayShape shape, TypeInfo element,
                      std::vector<std::int32_t> lengths, std::vector<std::int32_t> lower_bounds) {
        std::size_t count = 1;
        for (std::int32_t length : lengths) {
            count *= static_cast<std::size_t>(length);
            // Tested after each factor: count and length are both at most 2^31-1 before a
            // multiplication, so the product cannot overflow a 64-bit size_t. Lengths 65536 and
            // 32768 give 2^31 and are refused.
            if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
                ByteCursor::fail_at(id_offset, "array has more than 2^31-1 elements");
            }
        }
        const bool primitive = element.binary == BinaryType::Primitive;
        // Primitive elements have no records and cannot come from null runs, so they must fit in
        // the bytes alone. Other elements may also draw on the null allowance.
        if (primitive ? count * detail::min_size(element.primitive) > in_.remaining()
                      : !fits(count)) {
            ByteCursor::fail_at(id_offset, "array of " + std::to_string(count) +
                                               " elements does not fit in the bytes left");
        }
        // The elements get their full number of slots here, before reading starts, because spans
        // and Fixup entries will point into that storage.
        Array& array = graph_.adopt(
            std::make_unique<Array>(shape, std::move(element), std::move(lengths),
                                    std::move(lower_bounds), std::vector<Value>(count)));
        register_id(id, array, id_offset);
        read_elements(array);
        return array;
    }

    void read_elements(Array& array) {
        std::span<Value> slots(array.elements());
        const TypeInfo& element = array.element_type();
        if (element.binary != BinaryType::Primitive) {
            // read_slot() returns at least 1 and at most slots.size(), so the loop ends and
            // subspan() stays in range.
            while (!slots.empty())
                slots = slots.subspan(read_slot(slots));
        } else if (element.primitive == PrimitiveType::Char) {
            detail::read_char_units(in_, slots);
        } else {
            for (Value& slot : slots)
                slot = Value(detail::read_primitive(in_, element.primitive));
        }
    }

    // --- record-valued slots --------------------------------------------------------------

    // Slots that each take at least one byte, or come from the null-run allowance.
    bool fits(std::size_t slots) const { return slots <= in_.remaining() + null_slots_left_; }

    // Reads the record for slots[0]; a null run fills several. Returns the slots filled.
    std::size_t read_slot(std::span<Value> slots) {
        // Loops only for BinaryLibrary, which fills no slot: the record after it is read for the
        // same slot. The other branches return or fail.
        for (;;) {
            const std::size_t start = in_.offset();
            const std::uint8_t code = in_.u8();
            switch (static_cast<RecordType>(code)) {
                case RecordType::BinaryLibrary:
                    read_library();
                    continue;
                case RecordType::MemberPrimitiveTyped:
                    slots[0] = read_typed_primitive();
                    return 1;
                case RecordType::MemberReference: {
                    // Taken in a statement of its own, because reading the id moves the cursor and
                    // the order in which arguments are evaluated is unspecified.
                    const std::size_t offset = in_.offset();
                    link(slots[0], in_.i32(), offset);
                    return 1;
                }
                // The slot is already null. A single null spends no allowance, since it costs a
                // byte of the stream.
                case RecordType::ObjectNull:
                    return 1;
                case RecordType::ObjectNullMultiple256:
                    return null_run(in_.u8(), slots, start);
                case RecordType::ObjectNullMultiple:
                    return null_run(in_.i32(), slots, start);
                default:
                    break;
            }
            if (!is_known_record(code)) ByteCursor::fail_at(start, detail::record_name(code));
            if (!is_node_record(code)) {
                ByteCursor::fail_at(start, detail::record_name(code) + " inside an object");
            }
            DepthGuard guard(*this, start);
            slots[0] = Value(read_node(code, true));
            return 1;
        }
    }

    // Serves slots with no declared primitive type, so the type code comes with the value. Unlike
    // a declared type, it may be Null.
    Value read_typed_primitive() {
        const std::size_t offset = in_.offset();
        const std::uint8_t code = in_.u8();
        if (!detail::is_primitive_code(code)) {
            ByteCursor::fail_at(offset, "unknown primitive type " + std::to_string(code));
        }
        const auto type = static_cast<PrimitiveType>(code);
        if (type == PrimitiveType::Null) return Value();
        return Value(detail::read_primitive(in_, type));
    }

    // Slots start out null, so a run only has to be checked and counted.
    std::size_t null_run(std::int64_t count, std::span<Value> slots, std::size_t start) {
        // Testing for less than 1 first keeps a negative count away from the unsigned cast. A run
        // may not pass the slots given: 5 nulls for 3 slots fail.
        if (count < 1 || static_cast<std::size_t>(count) > slots.size()) {
            ByteCursor::fail_at(start, "null run of " + std::to_string(count) + " for " +
                                           std::to_string(slots.size()) + " slots left");
        }
        const auto n = static_cast<std::size_t>(count);
        // The allowance covers the whole stream: with a limit of 100, runs of 60 and 40 pass and a
        // further run of 1 fails. Without it a few bytes could stand for a huge array.
        if (n > null_slots_left_) {
            ByteCursor::fail_at(start, "null runs fill more than " +
                                           std::to_string(options_.max_null_run_slots) + " slots");
        }
        null_slots_left_ -= n;
        return n;
    }

    ByteCursor in_;
    ReadOptions options_;
    std::size_t null_slots_left_;
    std::size_t depth_ = 0;
    std::int32_t root_id_ = 0;
    Graph graph_;
    std::unordered_map<std::int32_t, Node*> objects_;
    std::unordered_map<std::int32_t, LibraryName> libraries_;
    std::unordered_map<std::int32_t, std::shared_ptr<ClassInfo>> classes_;
    std::vector<Fixup> fixups_;
};

}  // namespace

Graph read(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
    return Parser(bytes, options).parse();
}

}  // namespace nrbf
