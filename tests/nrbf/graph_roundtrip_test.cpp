// Graphs built with the builder: the writer must lay out everything the model can hold so the
// reader gets the same graph back, and refuse what it cannot write.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "nrbf/nrbf.h"
#include "nrbf/save_shape.h"

namespace {

using nrbf::Char;
using nrbf::Graph;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

// Two libraries, so that the rich graph holds classes which must be tied to different library
// records.
const nrbf::LibraryName kGame(nrbf_test::kGameLibrary);
const nrbf::LibraryName kExtra(
    "Flipline.Extra, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");

// A value type with two Int32 members. It is used as a member, as an array element and in a member
// declared as object, which are separate cases for the writer.
Object& point(Graph& g, int x, int y) {
    Object& p = g.make_object("Point", kGame);
    p.set_value_type(true);
    p.add("x", x);
    p.add("y", y);
    return p;
}

// The content depends only on the index, so two calls with the same index give objects that are
// equal but distinct. The ObjectSharingLost mutation relies on that.
Object& level(Graph& g, int index) {
    Object& l = g.make_object("LevelSaveData", kGame);
    l.add("index", index);
    l.add("star", index % 4);
    return l;
}

// Named handles into the rich graph, so mutations can reach its parts.
struct Rich {
    // The pointers below lead into this graph and are good only as long as it lives.
    Graph graph;
    Object* root = nullptr;
    // The string that text, sameText and the second slot of boxes all refer to.
    nrbf::String* shared = nullptr;
    nrbf::Array* chars = nullptr;
};

// Builds one graph that covers the model: primitives, shared and cyclic references, array shapes,
// nested value types, lists and an untyped object. It uses no outside input, so two calls give the
// same graph; GraphDifference depends on this. Tests and mutations look members up by name and
// boxes by index, so renaming or reordering here affects them.
Rich rich_graph() {
    Rich r;
    Graph& g = r.graph;
    Object& root = g.make_object("Everything", kGame);
    r.root = &root;
    root.add("flag", true);
    root.add("u8", std::uint8_t{200});
    root.add("letter", Char{u'\u00e9'});
    root.add("money", nrbf::Decimal{"-12.50"});
    // Negative zero equals 0.0 under ==, so only a comparison of the bits can tell that the sign
    // was kept.
    root.add("real", -0.0);
    root.add("i16", std::int16_t{-3});
    root.add("i32", -123456789);
    root.add("i64", std::int64_t{1} << 62);
    root.add("i8", std::int8_t{-100});
    // NaN is unequal even to itself, so comparing with == would report a difference between
    // identical graphs.
    root.add("single", std::numeric_limits<float>::quiet_NaN());
    root.add("span", nrbf::TimeSpan{-1});
    root.add("when", nrbf::DateTime::from_ticks(5, nrbf::DateTimeKind::Local));
    root.add("u16", std::uint16_t{65535});
    root.add("u32", std::uint32_t{4000000000u});
    root.add("u64", std::numeric_limits<std::uint64_t>::max());
    // A String held as a primitive value, unlike the string objects made with make_string below,
    // which can be shared.
    root.add("rawText", TypeInfo::of_primitive(PrimitiveType::String),
             Value(nrbf::Primitive(std::string("a primitive String"))));

    r.shared = &g.make_string("shared \u2603");
    root.add("text", *r.shared);
    root.add("sameText", *r.shared);
    // Makes the graph cyclic at its root; walking it without remembering visited objects would
    // never end.
    root.add("self", TypeInfo::of_object(), root);
    // A null says nothing about its type, so the declared type has to be given.
    root.add("nothing", TypeInfo::of_string(), nullptr);
    // Two string objects with the same text. They must stay two, and SharingGained checks that
    // merging them is noticed.
    root.add("twin", g.make_string("twin"));
    root.add("otherTwin", g.make_string("twin"));

    Object& choice = g.make_enum("ControlType", kGame, 1);
    root.add("choice", choice);
    // Mixes boxed values, a shared string, three nulls in a row and a reference back to the root.
    // The root sits at index 6, where SharingAndCyclesSurvive looks for it.
    root.add("boxes", g.make_array(TypeInfo::of_object(),
                                   {1, *r.shared, nullptr, nullptr, nullptr, 2.5, root,
                                    g.make_enum("ClampType", kGame, 2), std::uint64_t{7}}));

    // The middle two units are a surrogate pair for one character, so they can only be encoded
    // together, as four UTF-8 bytes for two elements.
    r.chars = &g.make_array(TypeInfo::of_primitive(PrimitiveType::Char),
                            {Char{u'a'}, Char{0xD83D}, Char{0xDE00}, Char{0x20AC}});
    root.add("chars", *r.chars);
    // Lengths {2, 3} call for 2 * 3 = 6 elements; the second pair gives the lower bounds.
    root.add("grid", g.make_array(TypeInfo::of_primitive(PrimitiveType::Int32), {2, 3}, {0, 0},
                                  {1, 2, 3, 4, 5, 6}));
    // Three elements with lower bound 5 have the indices 5, 6 and 7, hence the texts.
    root.add("offset", TypeInfo::of_object(),
             g.make_array(TypeInfo::of_string(), {3}, {5},
                          {g.make_string("five"), nullptr, g.make_string("seven")}));
    // The same row goes into slots 0 and 2, so sharing is covered for arrays inside arrays too.
    Value row = g.make_array(TypeInfo::of_primitive(PrimitiveType::Int32), {1, 2});
    root.add("jagged",
             g.make_array(TypeInfo::of_primitive_array(PrimitiveType::Int32), {row, nullptr, row}));
    root.add("names", g.make_array(TypeInfo::of_string(), {2, 2}, {0, 0},
                                   {g.make_string("a"), nullptr, nullptr, g.make_string("d")}));

    Object& gadget = g.make_object("Flipline.Extra.Gadget", kExtra);
    gadget.add("label", g.make_string("wrench"));
    gadget.add("weight", 3);
    // A value type that holds two other value types and a reference. The gadget is also a direct
    // member of the root, so its identity has to survive being reached through a value type.
    Object& segment = g.make_object("Segment", kGame);
    segment.set_value_type(true);
    segment.add("from", point(g, 1, 2));
    segment.add("to", point(g, 3, 4));
    segment.add("tool", gadget);
    root.add("segment", segment);
    root.add("points",
             g.make_array(TypeInfo::of_class("Point", kGame), {point(g, 5, 6), point(g, 7, 8)}));
    // Declared as object, so this point is boxed, unlike the elements of points, whose class is
    // declared.
    root.add("boxedPoint", TypeInfo::of_object(), point(g, 9, 10));
    root.add("gadget", gadget);

    // Used twice in levels and once in the nested list, so one object is shared within a list and
    // between lists.
    Object& first = level(g, 1);
    const TypeInfo level_type = TypeInfo::of_class("LevelSaveData", kGame);
    root.add("levels", g.make_list(level_type, {first, level(g, 2), first}));
    // Two separate lists without elements; SharingAndCyclesSurvive expects them to have the same
    // storage array.
    root.add("noLevels", g.make_list(level_type, {}));
    root.add("alsoNoLevels", g.make_list(level_type, {}));
    root.add("numbers", g.make_list(TypeInfo::of_primitive(PrimitiveType::Int32), {1, 2, 3, 4, 5}));
    nrbf::ListOptions clamp_options;
    // An enum slot cannot be null in .NET, so the padding for this list is an enum of value 0.
    clamp_options.padding = g.make_enum("ClampType", kGame, 0);
    root.add("clamps", g.make_list(TypeInfo::of_class("ClampType", kGame),
                                   {g.make_enum("ClampType", kGame, 2)}, clamp_options));
    Value inner = g.make_list(level_type, {first});
    root.add("nested", g.make_list(TypeInfo::of_system_class(nrbf::list_class_name(level_type)),
                                   {inner, g.make_list(level_type, {}), inner}));

    // An object without member types that holds a number, a string and itself, so a cycle also
    // runs through the untyped layout.
    Object& loose = g.make_object("Loose", kGame);
    loose.set_typed(false);
    loose.add("a", 5);
    loose.add("b", g.make_string("untyped"));
    loose.add("c", TypeInfo::of_object(), loose);
    root.add("loose", loose);
    // The writer refuses a graph that has no root.
    g.set_root(root);
    return r;
}

// Checks the round trip twice: the graphs must match, and writing the graph that was read must
// reproduce the same bytes.
TEST(RoundTrip, RichGraphReadsBackTheSame) {
    const Rich rich = rich_graph();
    const std::vector<std::uint8_t> bytes = nrbf::write(rich.graph);
    const Graph back = nrbf::read(bytes);
    EXPECT_TRUE(nrbf::same_graph(rich.graph, back));
    // Boxed value types come back with identity, as boxes do in .NET; the bytes stay put.
    EXPECT_TRUE(nrbf::write(back) == bytes);
}

// Compares addresses rather than contents, because equal copies would look right while the sharing
// was lost.
TEST(RoundTrip, SharingAndCyclesSurvive) {
    const Rich rich = rich_graph();
    const Graph back = nrbf::read(nrbf::write(rich.graph));
    const Object& root = Value(back.root()).as_object();
    EXPECT_EQ(root.at("self").object(), &root);
    EXPECT_EQ(root.at("text").string(), root.at("sameText").string());
    EXPECT_EQ(root.at("boxes").as_array()[6].object(), &root);
    const nrbf::Array& nested = root.at("nested").as_object().at("_items").as_array();
    EXPECT_EQ(nested[0].object(), nested[2].object());
    // Empty lists of one element type share their storage, as in .NET.
    EXPECT_EQ(root.at("noLevels").as_object().at("_items").array(),
              root.at("alsoNoLevels").as_object().at("_items").array());
}

TEST(RoundTrip, CharArraysKeepSurrogatePairs) {
    const Rich rich = rich_graph();
    const Graph back = nrbf::read(nrbf::write(rich.graph));
    const nrbf::Array& chars = Value(back.root()).as_object().at("chars").as_array();
    ASSERT_EQ(chars.size(), 4u);
    // Both halves must come back as separate elements in their order, although the stream stores
    // them as one character.
    EXPECT_EQ(chars[1].as<Char>().unit, 0xD83D);
    EXPECT_EQ(chars[2].as<Char>().unit, 0xDE00);
}

// A long chain of references must not be followed by recursion anywhere.
TEST(RoundTrip, LongReferenceChainsDoNotRecurse) {
    // With 200000 links, one stack frame per link could exhaust the stack in the writer, the
    // reader, the comparison or the destruction of the graph.
    Graph g;
    Object* previous = nullptr;
    for (int i = 0; i < 200000; ++i) {
        Object& link = g.make_object("Link", kGame);
        // The first link made has a null next and each later one points to the link before it, so
        // the last one made reaches the whole chain and becomes the root.
        link.add("next", TypeInfo::of_class("Link", kGame), previous);
        previous = &link;
    }
    g.set_root(*previous);
    const Graph back = nrbf::read(nrbf::write(g));
    EXPECT_EQ(back.size(), g.size());
    EXPECT_TRUE(nrbf::same_graph(g, back));
}

// A single change to the rich graph that same_graph has to notice.
struct Mutation {
    const char* name;
    std::function<void(Rich&)> apply;
};

void PrintTo(const Mutation& c, std::ostream* os) {
    *os << c.name;
}

// Several changes leave the visible content equal and alter only the sharing, the sign of a zero,
// the bits of a NaN or the kind of a date, which a plain comparison of values would miss.
const Mutation kMutations[] = {
    {"Int32Value", [](Rich& r) { r.root->at("i32") = 7; }},
    {"NegativeZero", [](Rich& r) { r.root->at("real") = 0.0; }},
    {"NaNPayload",
     [](Rich& r) { r.root->at("single") = std::numeric_limits<float>::signaling_NaN(); }},
    {"DateTimeKind",
     [](Rich& r) { r.root->at("when") = nrbf::DateTime::from_ticks(5, nrbf::DateTimeKind::Utc); }},
    {"SharingLost",
     [](Rich& r) { r.root->at("sameText") = r.graph.make_string(r.shared->text()); }},
    {"SharingGained", [](Rich& r) { r.root->at("otherTwin") = r.root->at("twin"); }},
    {"ObjectSharingLost",
     [](Rich& r) {
         // The new level has index 1 and star 1 just like the one it replaces, so only the
         // identity differs: slots 0 and 2 no longer hold one object.
         nrbf::Array& items = r.root->at("levels").as_object().at("_items").as_array();
         items[2] = level(r.graph, 1);
     }},
    {"StringText", [](Rich& r) { r.shared->set_text("other"); }},
    {"ArrayElement", [](Rich& r) { (*r.chars)[0] = Char{u'b'}; }},
    {"MemberAdded", [](Rich& r) { r.root->add("extra", 1); }},
    {"NullInsteadOfValue", [](Rich& r) { r.root->at("gadget") = nullptr; }},
};

class GraphDifference : public ::testing::TestWithParam<Mutation> {};

TEST_P(GraphDifference, IsSeenBySameGraph) {
    const Rich original = rich_graph();
    Rich changed = rich_graph();
    // Without this check a same_graph that always returned false would pass the test.
    ASSERT_TRUE(nrbf::same_graph(original.graph, changed.graph));
    GetParam().apply(changed);
    EXPECT_FALSE(nrbf::same_graph(original.graph, changed.graph));
}

INSTANTIATE_TEST_SUITE_P(Compare, GraphDifference, ::testing::ValuesIn(kMutations),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart to SharingLost: for strings and classes sharing counts, but one enum used twice
// equals two enums of the same value.
TEST(GraphDifference, ValueTypesCompareByContent) {
    Graph shared;
    Object& a = shared.make_object("Pair", kGame);
    Object& choice = shared.make_enum("ControlType", kGame, 1);
    a.add("first", choice);
    a.add("second", choice);
    shared.set_root(a);

    Graph separate;
    Object& b = separate.make_object("Pair", kGame);
    b.add("first", separate.make_enum("ControlType", kGame, 1));
    b.add("second", separate.make_enum("ControlType", kGame, 1));
    separate.set_root(b);
    EXPECT_TRUE(nrbf::same_graph(shared, separate));
}

// A graph the builder accepts but the writer must refuse, with a part of the expected message.
struct Unwritable {
    const char* name;
    std::function<void(Graph&)> build;
    const char* message;
};

void PrintTo(const Unwritable& c, std::ostream* os) {
    *os << c.name;
}

const Unwritable kUnwritable[] = {
    {"NoRoot", [](Graph&) {}, "the graph has no root"},
    {"WrongPrimitive",
     [](Graph& g) {
         // The builder takes an Int64 for a member declared Int32; the mismatch comes to light
         // only when the graph is written.
         Object& o = g.make_object("C", kGame);
         o.add("n", TypeInfo::of_primitive(PrimitiveType::Int32), std::int64_t{1});
         g.set_root(o);
     },
     "member n of C is declared Int32 but holds Int64"},
    {"NullPrimitive",
     [](Graph& g) {
         Object& o = g.make_object("C", kGame);
         o.add("n", TypeInfo::of_primitive(PrimitiveType::Int32), nullptr);
         g.set_root(o);
     },
     "declared Int32 but holds null"},
    {"LoneSurrogateChar",
     [](Graph& g) {
         // A Char member holds one unit, so half a pair can never be completed and has no valid
         // UTF-8 form.
         Object& o = g.make_object("C", kGame);
         o.add("c", Char{0xD800});
         g.set_root(o);
     },
     "lone surrogate"},
    {"LoneSurrogateInCharArray",
     [](Graph& g) {
         // A low surrogate needs a high one in the slot before it, and this is the first slot.
         g.set_root(g.make_array(TypeInfo::of_primitive(PrimitiveType::Char), {Char{0xDC00}}));
     },
     "lone surrogate"},
    {"ValueTypeContainsItself",
     [](Graph& g) {
         // A value type that contains itself would be laid out inside itself without end, so the
         // writer stops at a nesting limit instead of overflowing the stack.
         Object& holder = g.make_object("Holder", kGame);
         Object& loop = g.make_object("Loop", kGame);
         loop.set_value_type(true);
         loop.add("again", TypeInfo::of_class("Loop", kGame), loop);
         holder.add("loop", loop);
         g.set_root(holder);
     },
     "value types nested deeper than 256"},
    {"ClassTypeWithoutLibrary",
     [](Graph& g) {
         Object& o = g.make_object("C", kGame);
         o.add("x", TypeInfo::of_class("X", {}), nullptr);
         g.set_root(o);
     },
     "class type X has no library"},
    {"NullPrimitiveArray",
     [](Graph& g) { g.set_root(g.make_array(TypeInfo::of_primitive(PrimitiveType::Null), {})); },
     "primitive type Null cannot be declared here"},
    {"WrongArrayElement",
     [](Graph& g) {
         // The first element is valid, so the check has to go past it to find the Boolean.
         g.set_root(g.make_array(TypeInfo::of_primitive(PrimitiveType::Int32), {1, true}));
     },
     "array element is declared Int32 but holds Boolean"},
    {"ElementsResized",
     [](Graph& g) {
         // The array is made with length 1; push_back gives it a second element while the recorded
         // length stays 1.
         nrbf::Array& a = g.make_array(TypeInfo::of_object(), {1});
         a.elements().push_back(2);
         g.set_root(a);
     },
     "array lengths do not match its elements"},
};

class UnwritableGraph : public ::testing::TestWithParam<Unwritable> {};

// Only nrbf::Error is caught, so any other exception fails the test too.
TEST_P(UnwritableGraph, IsRefusedWithAClearMessage) {
    Graph g;
    GetParam().build(g);
    try {
        nrbf::write(g);
        FAIL() << "write accepted the graph";
    } catch (const nrbf::Error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Writer, UnwritableGraph, ::testing::ValuesIn(kUnwritable),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
