// References in a stream: forward and backward ones reach the same object, cycles close, and
// a referenced value type gains identity.
#include <gtest/gtest.h>

#include "nrbf/nrbf.h"
#include "nrbf/stream_bytes.h"

namespace {

using nrbf_test::StreamBytes;

// SystemClassWithMembersAndTypes "Pair" (id 1) with two Object members; the caller writes
// the two member records.
StreamBytes pair_of_objects() {
    StreamBytes s;
    // Record type 4, the id, the class name, the member count and names, then one type byte per
    // member. Type 2 (Object) takes no additional type info, so the member records follow
    // directly.
    s.header().u8(4).i32(1).str("Pair").i32(2).str("first").str("second").u8(2).u8(2);
    return s;
}

TEST(References, ForwardAndBackwardReachTheSameObject) {
    StreamBytes s = pair_of_objects();
    // Both members refer to id 2 before the string record that defines it, so the reader has to
    // fill them in once the record arrives.
    s.u8(9).i32(2).u8(9).i32(2).string_record(2, "later").end();
    const nrbf::Graph graph = nrbf::read(s.bytes);
    const nrbf::Object& pair = nrbf::Value(graph.root()).as_object();
    // Without this check two null pointers would pass the comparison below.
    ASSERT_NE(pair.at("first").string(), nullptr);
    EXPECT_EQ(pair.at("first").string(), pair.at("second").string());
    EXPECT_EQ(pair.at("first").as_string(), "later");
}

TEST(References, CyclesCloseOnTheSameObject) {
    StreamBytes s = pair_of_objects();
    // The first member refers to the object still being read. The second is a one-element object
    // array (record 16, id 3) whose element refers to it again.
    s.u8(9).i32(1).u8(16).i32(3).i32(1).u8(9).i32(1).end();
    const nrbf::Graph graph = nrbf::read(s.bytes);
    const nrbf::Object& pair = nrbf::Value(graph.root()).as_object();
    EXPECT_EQ(pair.at("first").object(), &pair);
    EXPECT_EQ(pair.at("second").as_array()[0].object(), &pair);
    // The writer and same_graph must also cope with the cycle instead of following it forever.
    EXPECT_TRUE(nrbf::same_graph(graph, nrbf::read(nrbf::write(graph))));
}

TEST(References, ANestedValueTypeThatIsReferencedGetsIdentity) {
    // first: a nested value type with id -5; second: a reference to it.
    StreamBytes s = pair_of_objects();
    // The negative id marks a value type nested in its parent. Its one member is a primitive (type
    // 0) of kind 8, Int32, holding 42.
    s.u8(4).i32(-5).str("Inner").i32(1).str("v").u8(0).u8(8).i32(42);
    s.u8(9).i32(-5).end();
    const nrbf::Graph graph = nrbf::read(s.bytes);
    const nrbf::Object& pair = nrbf::Value(graph.root()).as_object();
    const nrbf::Object& inner = pair.at("first").as_object();
    EXPECT_EQ(pair.at("second").object(), &inner);
    // A value type is a copy in its place and cannot be shared, so the reference turns Inner into
    // an ordinary object.
    EXPECT_FALSE(inner.value_type());

    const nrbf::Graph again = nrbf::read(nrbf::write(graph));
    EXPECT_TRUE(nrbf::same_graph(graph, again));
    const nrbf::Object& pair_again = nrbf::Value(again.root()).as_object();
    // Equal pointers after the round trip show that the writer kept one shared object and did not
    // write two copies.
    EXPECT_EQ(pair_again.at("first").object(), pair_again.at("second").object());
}

TEST(References, NestedValueTypesWithoutReferencesStayValueTypes) {
    StreamBytes s = pair_of_objects();
    s.u8(4).i32(-5).str("Inner").i32(1).str("v").u8(0).u8(8).i32(42);
    // Here -5 names the class metadata to reuse, not an object, so the first Inner does not gain
    // identity. The record holds just the value, 43.
    s.u8(1).i32(-6).i32(-5).i32(43).end();  // ClassWithId reuses Inner's metadata
    const nrbf::Graph graph = nrbf::read(s.bytes);
    const nrbf::Object& pair = nrbf::Value(graph.root()).as_object();
    const nrbf::Object& first = pair.at("first").as_object();
    const nrbf::Object& second = pair.at("second").as_object();
    EXPECT_TRUE(first.value_type());
    EXPECT_TRUE(second.value_type());
    // The addresses are compared: both objects share one class description.
    EXPECT_EQ(&first.info(), &second.info());
    EXPECT_EQ(second.at("v").as<std::int32_t>(), 43);
}

TEST(References, ObjectsTheRootDoesNotReachAreKeptButDoNotCount) {
    StreamBytes with_extra;
    // The header names id 1 as the root, and nothing refers to the string with id 2.
    with_extra.header().string_record(1, "root").string_record(2, "stray").end();
    StreamBytes plain;
    plain.header().string_record(1, "root").end();
    const nrbf::Graph a = nrbf::read(with_extra.bytes);
    const nrbf::Graph b = nrbf::read(plain.bytes);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_TRUE(nrbf::same_graph(a, b));
    // Writing starts from the root, so the stray string is dropped and the bytes equal those of
    // the plain stream.
    EXPECT_EQ(nrbf::write(a), plain.bytes);
}

}  // namespace
