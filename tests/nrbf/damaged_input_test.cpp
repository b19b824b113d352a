// Damaged streams never crash, hang or allocate without bound: each is refused with one
// nrbf::Error that says what is wrong and where.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "nrbf/nrbf.h"
#include "nrbf/stream_bytes.h"
#include "nrbf/test_support.h"

namespace {

using nrbf_test::StreamBytes;

// One damaged stream and the reason the reader must give for refusing it. The name doubles as the
// test name, so it must be unique in the table and hold only letters, digits and underscores.
struct DamagedCase {
    const char* name;
    // Appends to a stream that starts empty; a case may also replace the stream outright, as
    // NestedTooDeep does.
    std::function<void(StreamBytes&)> build;
    // A part of the expected error text, found by substring search, so it need not be the whole
    // message.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of DamagedCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds arrays of one slot, each filling the slot of the one before it. For depth 3 that is array
// 1 holding array 2 holding array 3, whose slot is null.
StreamBytes nested_object_arrays(int depth) {
    StreamBytes s;
    s.header();
    for (int id = 1; id <= depth; ++id)
        s.u8(16).i32(id).i32(1);
    // The innermost slot still needs a record; a null fills it without adding another array.
    s.u8(10);
    return s.end();
}

// Many cases stop right after the damaged field, with no end(), because the reader must object to
// that field before it notices that the stream runs out. The message tells the two failures apart.
// In DimensionsOverflow, 65536 * 65536 is 2^32, which would wrap to 0 in 32-bit arithmetic.
const DamagedCase kDamagedCases[] = {
    {"Empty", [](StreamBytes&) {}, "empty stream"},
    {"NoHeader", [](StreamBytes& s) { s.end(); }, "does not start with a SerializationHeader"},
    {"BadVersion", [](StreamBytes& s) { s.u8(0).i32(1).i32(-1).i32(2).i32(0).end(); },
     "unsupported format version 2.0"},
    {"NoMessageEnd", [](StreamBytes& s) { s.header().string_record(1, "x"); },
     "stream ends without MessageEnd"},
    {"UnknownRecord", [](StreamBytes& s) { s.header().u8(99); }, "unknown record type 99"},
    {"RemotingCall", [](StreamBytes& s) { s.header().u8(21); }, "remoting calls are not supported"},
    {"ReferenceAtTopLevel", [](StreamBytes& s) { s.header().u8(9).i32(1).end(); },
     "MemberReference (9) outside an object"},
    {"SecondHeader", [](StreamBytes& s) { s.header().header(); }, "second SerializationHeader"},
    {"MissingRoot", [](StreamBytes& s) { s.header(5).string_record(1, "x").end(); },
     "root object 5 not found"},
    {"UndefinedReference",
     [](StreamBytes& s) { s.header().u8(16).i32(1).i32(1).u8(9).i32(77).end(); },
     "reference to undefined object 77"},
    {"DuplicateId",
     [](StreamBytes& s) { s.header().string_record(1, "a").string_record(1, "b").end(); },
     "duplicate object id 1"},
    {"IdZero", [](StreamBytes& s) { s.header(0).string_record(0, "a").end(); }, "object id 0"},
    {"HugeStringLength",
     [](StreamBytes& s) {
         // The prefix promises 2147483647 bytes and three follow, so the length has to be checked
         // against what is left before a buffer is sized from it.
         s.header().u8(6).i32(1).prefix(0x7FFFFFFF).raw({'a', 'b', 'c'});
     },
     "string of 2147483647 bytes but only 3 left"},
    {"LengthPrefixTooLong",
     [](StreamBytes& s) {
         // The high bit of a prefix byte says that another byte follows. Five 7-bit groups are
         // enough for an Int32, so a fifth byte that still asks for more is already wrong.
         s.header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
     },
     "string length prefix longer than 5 bytes"},
    {"LengthPrefixPastInt32",
     [](StreamBytes& s) {
         // Five bytes is a legal size, but the value is not: four groups fill bits 0 to 27 and
         // 0x0F fills bits 28 to 31, giving 0xFFFFFFFF. The largest last byte that fits a positive
         // Int32 is 0x07.
         s.header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F});
     },
     "string length out of range"},
    {"HugeMemberCount", [](StreamBytes& s) { s.header().u8(5).i32(1).str("C").i32(0x7FFFFFFF); },
     "member count 2147483647 does not fit"},
    {"NegativeMemberCount", [](StreamBytes& s) { s.header().u8(5).i32(1).str("C").i32(-1); },
     "member count -1 does not fit"},
    {"HugePrimitiveArray", [](StreamBytes& s) { s.header().u8(15).i32(1).i32(0x7FFFFFFF).u8(8); },
     "array of 2147483647 elements does not fit"},
    {"HugeObjectArray", [](StreamBytes& s) { s.header().u8(16).i32(1).i32(0x7FFFFFFF).u8(10); },
     "array of 2147483647 elements does not fit"},
    {"HugeRank", [](StreamBytes& s) { s.header().u8(7).i32(1).u8(2).i32(1000); },
     "array rank 1000 does not suit its shape"},
    {"RankOfVector", [](StreamBytes& s) { s.header().u8(7).i32(1).u8(0).i32(2).i32(1).i32(1); },
     "array rank 2 does not suit its shape"},
    {"DimensionsOverflow",
     [](StreamBytes& s) { s.header().u8(7).i32(1).u8(2).i32(2).i32(65536).i32(65536).u8(0).u8(8); },
     "array has more than 2^31-1 elements"},
    {"NegativeLength", [](StreamBytes& s) { s.header().u8(16).i32(1).i32(-5); },
     "negative array length -5"},
    {"UnknownArrayShape", [](StreamBytes& s) { s.header().u8(7).i32(1).u8(9); },
     "unknown array shape 9"},
    {"NullRunPastArrayEnd", [](StreamBytes& s) { s.header().u8(16).i32(1).i32(2).u8(13).u8(3); },
     "null run of 3 for 2 slots left"},
    {"EmptyNullRun", [](StreamBytes& s) { s.header().u8(16).i32(1).i32(2).u8(13).u8(0); },
     "null run of 0"},
    {"NegativeNullRun", [](StreamBytes& s) { s.header().u8(16).i32(1).i32(2).u8(14).i32(-2); },
     "null run of -2"},
    {"UndefinedLibrary",
     [](StreamBytes& s) { s.header().u8(5).i32(1).str("C").i32(0).i32(9).end(); },
     "library id 9 not defined"},
    {"DuplicateLibrary", [](StreamBytes& s) { s.header().library(2, "L").library(2, "M"); },
     "duplicate library id 2"},
    {"EmptyLibraryName", [](StreamBytes& s) { s.header().library(2, ""); }, "empty library name"},
    {"MissingClassMetadata", [](StreamBytes& s) { s.header().u8(1).i32(1).i32(7); },
     "no class metadata for object 7"},
    {"UnknownBinaryType", [](StreamBytes& s) { s.header().system_class_one_member(1, 9); },
     "unknown binary type 9"},
    {"UnknownPrimitiveType", [](StreamBytes& s) { s.header().system_class_one_member(1, 0).u8(4); },
     "unknown primitive type 4"},
    {"NullDeclared", [](StreamBytes& s) { s.header().system_class_one_member(1, 0).u8(17); },
     "primitive type Null cannot be declared here"},
    {"StringPrimitiveArray", [](StreamBytes& s) { s.header().u8(15).i32(1).i32(1).u8(18); },
     "primitive type String cannot be declared here"},
    {"InvalidUtf8Char",
     [](StreamBytes& s) { s.header().system_class_one_member(1, 0).u8(3).u8(0xFF).end(); },
     "invalid UTF-8 in a Char"},
    {"OverlongUtf8Char",
     [](StreamBytes& s) {
         // C0 80 spells U+0000 in two bytes where one is enough, which UTF-8 forbids.
         s.header().system_class_one_member(1, 0).u8(3).raw({0xC0, 0x80}).end();
     },
     "invalid UTF-8 in a Char"},
    {"CharOutsideBasicPlane",
     [](StreamBytes& s) {
         // These four bytes are valid UTF-8 for U+1F600, but that takes two UTF-16 units (D83D
         // DE00) and a Char member holds one.
         s.header().system_class_one_member(1, 0).u8(3).raw({0xF0, 0x9F, 0x98, 0x80}).end();
     },
     "Char outside the basic plane"},
    {"SurrogatePairPastArrayEnd",
     [](StreamBytes& s) {
         // The same character is allowed in a Char array, where it fills two slots; this array has
         // only one.
         s.header().u8(15).i32(1).i32(1).u8(3).raw({0xF0, 0x9F, 0x98, 0x80});
     },
     "surrogate pair past the array end"},
    {"MessageEndInsideObject", [](StreamBytes& s) { s.header().u8(16).i32(1).i32(1).end(); },
     "MessageEnd (11) inside an object"},
    {"UnknownTypedPrimitive", [](StreamBytes& s) { s.header().u8(16).i32(1).i32(1).u8(8).u8(4); },
     "unknown primitive type 4"},
    {"NestedTooDeep", [](StreamBytes& s) { s = nested_object_arrays(70); },
     "records nested deeper than 64"},
};

class DamagedStream : public ::testing::TestWithParam<DamagedCase> {};

// An exception of another type is not caught here and fails the test as well, so nrbf::Error is
// the only accepted way out.
TEST_P(DamagedStream, IsRefusedWithAClearMessageAndOffset) {
    StreamBytes stream;
    GetParam().build(stream);
    try {
        nrbf::read(stream.bytes);
        FAIL() << "read accepted the stream";
    } catch (const nrbf::Error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
        // Must be an ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(e.offset().has_value());
        // An offset equal to the size is valid: it points at the end, the only place an empty
        // stream can fail.
        EXPECT_LE(*e.offset(), stream.bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Reader, DamagedStream, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The passing side of NestedTooDeep: 64 levels are read, while 70 are refused there. The plain
// TEST can share the suite name because the parameterized one is registered as
// Reader/DamagedStream.
TEST(DamagedStream, NestingWithinTheLimitIsRead) {
    EXPECT_NO_THROW(nrbf::read(nested_object_arrays(64).bytes));
}

TEST(DamagedStream, NullRunsAreLimitedByTheOptions) {
    StreamBytes stream;
    // Record 14 takes five bytes whatever its count, so the size of the stream does not bound the
    // slots it fills. Here one record fills all 20.
    stream.header().u8(16).i32(1).i32(20).u8(14).i32(20).end();
    EXPECT_NO_THROW(nrbf::read(stream.bytes));
    nrbf::ReadOptions tight;
    tight.max_null_run_slots = 10;
    // The same bytes pass with the default options, so the limit of 10 alone causes the refusal.
    EXPECT_THROW(nrbf::read(stream.bytes, tight), nrbf::Error);
}

// Every cut short of the end fails cleanly, wherever it falls inside a record.
TEST(TruncatedStream, EveryCutPointIsRefused) {
    for (const char* name : {"game_save_small", "arrays", "null_runs", "value_types", "untyped",
                             "cycle", "two_libraries", "lists", "primitives", "unicode"}) {
        const std::vector<std::uint8_t> bytes = nrbf_test::fixture_bytes(name);
        // Starts at the empty prefix and stops one byte short of the whole stream, which is valid.
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            const std::span<const std::uint8_t> prefix(bytes.data(), cut);
            try {
                nrbf::read(prefix);
                // ADD_FAILURE does not leave the test, so one run reports all the cut points that
                // were wrongly accepted.
                ADD_FAILURE() << name << " cut at " << cut << " was accepted";
            } catch (const nrbf::Error& e) {
                // An error without an offset passes; one with an offset must not point past the
                // cut.
                EXPECT_LE(e.offset().value_or(cut), cut) << name << ": " << e.what();
            }
        }
    }
}

// A shorter save written over a longer one leaves the longer one's tail behind.
TEST(TrailingBytes, AfterMessageEndAreIgnored) {
    const std::vector<std::uint8_t> shorter = nrbf_test::fixture_bytes("game_save_small");
    const std::vector<std::uint8_t> longer = nrbf_test::fixture_bytes("game_save_full");
    // The copy below needs the room, and without a leftover tail the test would prove nothing.
    ASSERT_LT(shorter.size(), longer.size());
    std::vector<std::uint8_t> overwritten = longer;
    std::copy(shorter.begin(), shorter.end(), overwritten.begin());

    const nrbf::Graph clean = nrbf::read(shorter);
    const nrbf::Graph with_tail = nrbf::read(overwritten);
    EXPECT_TRUE(nrbf::same_graph(clean, with_tail));
    // Writing gives exactly the shorter save, so nothing of the tail got into the graph.
    EXPECT_EQ(nrbf::write(with_tail), shorter);
}

// Single-byte damage anywhere: the read either fails with nrbf::Error or gives a graph that
// writes and reads back to the same graph.
TEST(CorruptedStream, SingleByteDamageReadsOrFailsCleanly) {
    for (const char* name : {"game_save_small", "arrays", "value_types"}) {
        const std::vector<std::uint8_t> bytes = nrbf_test::fixture_bytes(name);
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            // The third value flips the top bit, for example 0x01 to 0x81. Where a byte is already
            // 0x00 or 0xFF, one replacement changes nothing and simply reads the intact stream.
            for (std::uint8_t replacement :
                 {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t(bytes[at] ^ 0x80)}) {
                std::vector<std::uint8_t> damaged = bytes;
                damaged[at] = replacement;
                // Declared outside the try so that the graph outlives it and is written where no
                // handler hides an error.
                std::optional<nrbf::Graph> graph;
                try {
                    graph = nrbf::read(damaged);
                } catch (const nrbf::Error&) {
                    continue;
                }
                // Deliberately outside the try: once the reader has accepted a graph, an exception
                // from writing it or reading it back fails the test.
                const nrbf::Graph again = nrbf::read(nrbf::write(*graph));
                ASSERT_TRUE(nrbf::same_graph(*graph, again)) << name << " byte " << at;
            }
        }
    }
}

}  // namespace
