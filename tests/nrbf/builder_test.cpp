// The builder helpers follow .NET: list growth, shared empty list storage, the declared types
// the formatter uses for values, and array layouts.
#include <gtest/gtest.h>

#include <functional>

#include "nrbf/nrbf.h"
#include "nrbf/save_shape.h"

namespace {

using nrbf::BinaryType;
using nrbf::Graph;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

// Builds object graphs in memory and checks that lists, inferred types and array shapes come out
// as .NET would store them. Tables of cases drive the list growth, type inference and bad layout
// tests, each case with a fresh Graph where one is needed. The last test also writes graphs out
// and reads them back, because objects share class metadata after reading. Objects, strings and
// arrays are made through a Graph, and a Value refers to them.
const nrbf::LibraryName kGame(nrbf_test::kGameLibrary);

// Pairs a number of added items with the length the backing array should have.
struct Growth {
    std::size_t count;
    std::int32_t capacity;
};

// GoogleTest finds this by name and uses it to describe a case; without it the struct would be
// printed as raw bytes.
void PrintTo(const Growth& g, std::ostream* os) {
    *os << g.count << " items";
}

class ListGrowth : public ::testing::TestWithParam<Growth> {};

// `new List<T>()` then one Add per item: capacity 0, 4, then doubling; _version counts Adds.
TEST_P(ListGrowth, MatchesDotNetLists) {
    Graph g;
    // All slots refer to one and the same object, since only the number of items matters here.
    std::vector<Value> items(GetParam().count, Value(g.make_object("Item", kGame)));
    Object& list = g.make_list(TypeInfo::of_class("Item", kGame), items);
    // The element type is written inside the list's name together with its library, yet the list
    // itself still counts as a system class.
    EXPECT_EQ(list.class_name(), "System.Collections.Generic.List`1[[Item, " +
                                     std::string(nrbf_test::kGameLibrary) + "]]");
    EXPECT_TRUE(list.is_system());
    const nrbf::Array& storage = list.at("_items").as_array();
    // The backing array is as long as the capacity, not the item count: 5 items give 8 slots, and
    // the last 3 must be null.
    EXPECT_EQ(storage.size(), static_cast<std::size_t>(GetParam().capacity));
    EXPECT_EQ(list.at("_size").as<std::int32_t>(), static_cast<std::int32_t>(GetParam().count));
    EXPECT_EQ(list.at("_version").as<std::int32_t>(), static_cast<std::int32_t>(GetParam().count));
    for (std::size_t i = GetParam().count; i < storage.size(); ++i)
        EXPECT_TRUE(storage[i].is_null());
}

// The counts sit on both sides of a growth step: 4 items still fit in 4 slots and the fifth
// doubles them to 8. For 134 items, 128 is too small, so the array grows to 256.
INSTANTIATE_TEST_SUITE_P(Builder, ListGrowth,
                         ::testing::Values(Growth{0, 0}, Growth{1, 4}, Growth{4, 4}, Growth{5, 8},
                                           Growth{9, 16}, Growth{134, 256}));

TEST(ListBuilder, PadsPrimitiveStorageWithZeroAndHonoursOptions) {
    Graph g;
    nrbf::ListOptions options;
    options.capacity = 6;
    options.version = 11;
    // Left alone, one item would give a capacity of 4 and a version of 1; the options replace
    // both.
    Object& list = g.make_list(TypeInfo::of_primitive(PrimitiveType::Double), {1.5}, options);
    const nrbf::Array& storage = list.at("_items").as_array();
    ASSERT_EQ(storage.size(), 6u);
    EXPECT_EQ(storage[5].as<double>(), 0.0);
    EXPECT_EQ(list.at("_version").as<std::int32_t>(), 11);
    EXPECT_EQ(list.member(0).type, TypeInfo::of_primitive_array(PrimitiveType::Double));

    // A capacity below the item count is refused, as the item would have no slot.
    options.capacity = 0;
    EXPECT_THROW(g.make_list(TypeInfo::of_primitive(PrimitiveType::Double), {1.5}, options),
                 nrbf::Error);
}

TEST(ListBuilder, EmptyListsShareStoragePerElementType) {
    Graph g;
    const TypeInfo levels = TypeInfo::of_class("LevelSaveData", kGame);
    const TypeInfo rims = TypeInfo::of_class("RimSaveData", kGame);
    Object& a = g.make_list(levels, {});
    Object& b = g.make_list(levels, {});
    Object& c = g.make_list(rims, {});
    // This compares which array is referred to, not its contents: both lists must point at the
    // same one.
    EXPECT_EQ(a.at("_items").array(), b.at("_items").array());
    EXPECT_NE(a.at("_items").array(), c.at("_items").array());
}

// The value is made by a function because it has to live in the Graph of the test that runs it.
// The name also becomes part of the test's name.
struct Inference {
    const char* name;
    std::function<Value(Graph&)> make;
    TypeInfo expected;
};

void PrintTo(const Inference& c, std::ostream* os) {
    *os << c.name;
}

// One-dimensional arrays of primitives, strings and objects have kinds of their own. Other arrays
// are named like classes, with the element name followed by [] for a vector, one comma for each
// dimension after the first, or [*] for a vector that does not start at 0. The element decides
// whether the name belongs to the system or to the game library.
const Inference kInferences[] = {
    {"Int32", [](Graph&) { return Value(5); }, TypeInfo::of_primitive(PrimitiveType::Int32)},
    {"String", [](Graph& g) { return Value(g.make_string("s")); }, TypeInfo::of_string()},
    {"UserClass", [](Graph& g) { return Value(g.make_object("Level", kGame)); },
     TypeInfo::of_class("Level", kGame)},
    {"SystemClass", [](Graph& g) { return Value(g.make_object("System.Version")); },
     TypeInfo::of_system_class("System.Version")},
    {"Int32Array",
     [](Graph& g) {
         return Value(g.make_array(TypeInfo::of_primitive(PrimitiveType::Int32), {1}));
     },
     TypeInfo::of_primitive_array(PrimitiveType::Int32)},
    {"ObjectArray", [](Graph& g) { return Value(g.make_array(TypeInfo::of_object(), {})); },
     TypeInfo::of_object_array()},
    {"StringArray", [](Graph& g) { return Value(g.make_array(TypeInfo::of_string(), {})); },
     TypeInfo::of_string_array()},
    {"ClassArray",
     [](Graph& g) { return Value(g.make_array(TypeInfo::of_class("Level", kGame), {})); },
     TypeInfo::of_class("Level[]", kGame)},
    {"JaggedArray",
     [](Graph& g) {
         return Value(g.make_array(TypeInfo::of_primitive_array(PrimitiveType::Int32), {}));
     },
     TypeInfo::of_system_class("System.Int32[][]")},
    {"RectangularArray",
     [](Graph& g) {
         // The arguments are element type, lengths, lower bounds and elements: 1 x 1 holds the
         // single value 7.
         return Value(
             g.make_array(TypeInfo::of_primitive(PrimitiveType::Int32), {1, 1}, {0, 0}, {7}));
     },
     TypeInfo::of_system_class("System.Int32[,]")},
    {"RectangularClassArray",
     [](Graph& g) {
         // One length of 0 makes the whole array empty, so no elements are passed.
         return Value(g.make_array(TypeInfo::of_class("Level", kGame), {1, 1, 0}, {0, 0, 0}, {}));
     },
     TypeInfo::of_class("Level[,,]", kGame)},
    {"OffsetVector",
     [](Graph& g) { return Value(g.make_array(TypeInfo::of_string(), {1}, {3}, {nullptr})); },
     TypeInfo::of_system_class("System.String[*]")},
};

class TypeInference : public ::testing::TestWithParam<Inference> {};

TEST_P(TypeInference, GivesTheDeclaredTypeTheFormatterUses) {
    Graph g;
    EXPECT_EQ(nrbf::type_for(GetParam().make(g)), GetParam().expected);
}

// GoogleTest allows only letters, digits and underscores in these names, so entries in the table
// must keep to that.
INSTANTIATE_TEST_SUITE_P(Builder, TypeInference, ::testing::ValuesIn(kInferences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TypeInference, NullNeedsAnExplicitType) {
    Graph g;
    Object& o = g.make_object("C", kGame);
    // A null carries nothing to infer a type from, so the caller has to name one.
    EXPECT_THROW(o.add("x", nullptr), nrbf::Error);
    o.add("x", TypeInfo::of_string(), nullptr);
    EXPECT_TRUE(o.at("x").is_null());
}

// Several dimensions make an array rectangular, and a single lower bound other than 0 is enough
// for the offset form, as in {0, 4}. A vector starting at 0 is jagged when its elements are
// arrays.
TEST(ArrayLayout, BuilderPicksTheShapeFromRankBoundsAndElements) {
    Graph g;
    const TypeInfo ints = TypeInfo::of_primitive(PrimitiveType::Int32);
    EXPECT_EQ(g.make_array(ints, {}).shape(), nrbf::ArrayShape::Single);
    EXPECT_EQ(g.make_array(TypeInfo::of_primitive_array(PrimitiveType::Int32), {}).shape(),
              nrbf::ArrayShape::Jagged);
    EXPECT_EQ(g.make_array(ints, {1}, {2}, {0}).shape(), nrbf::ArrayShape::SingleOffset);
    EXPECT_EQ(g.make_array(ints, {1, 1}, {0, 0}, {0}).shape(), nrbf::ArrayShape::Rectangular);
    EXPECT_EQ(g.make_array(ints, {1, 1}, {0, 4}, {0}).shape(), nrbf::ArrayShape::RectangularOffset);
}

// The Array constructor takes the shape as given, where make_array works it out, so here the shape
// can contradict the lengths, bounds or element count.
TEST(ArrayLayout, InconsistentLayoutsAreRefused) {
    const TypeInfo ints = TypeInfo::of_primitive(PrimitiveType::Int32);
    using Shape = nrbf::ArrayShape;
    struct Case {
        Shape shape;
        std::vector<std::int32_t> lengths, bounds;
        std::size_t elements;
    };
    const Case cases[] = {
        {Shape::Single, {}, {}, 0},            // no rank
        {Shape::Single, {1, 1}, {}, 1},        // a vector of rank 2
        {Shape::Rectangular, {1, 1}, {0}, 1},  // bounds for another rank
        {Shape::Single, {1}, {3}, 1},          // a lower bound without the offset shape
        {Shape::Single, {-1}, {}, 0},          // negative length
        {Shape::Rectangular, {2, 2}, {}, 3},   // lengths and elements disagree
    };
    for (const Case& c : cases) {
        EXPECT_THROW(
            nrbf::Array(c.shape, ints, c.lengths, c.bounds, std::vector<Value>(c.elements)),
            nrbf::Error);
    }
}

// Objects read from one stream share class metadata; changing one must not change the others.
TEST(SharedMetadata, IsCopiedBeforeAnObjectChangesIt) {
    Graph g;
    Object& first = g.make_object("Level", kGame);
    first.add("index", 1);
    nrbf::Array& storage = g.make_array(TypeInfo::of_class("Level", kGame), {first, nullptr});
    g.set_root(storage);
    Graph read = nrbf::read(nrbf::write(g));
    nrbf::Array& items = Value(read.root()).as_array();
    // Both slots now refer to the one object that was read.
    items[1] = items[0];
    Object& a = items[0].as_object();

    Graph two;
    Object& x = two.make_object("Level", kGame);
    x.add("index", 1);
    Object& y = two.make_object("Level", kGame);
    y.add("index", 2);
    two.set_root(two.make_array(TypeInfo::of_class("Level", kGame), {x, y}));
    Graph both = nrbf::read(nrbf::write(two));
    Object& p = Value(both.root()).as_array()[0].as_object();
    Object& q = Value(both.root()).as_array()[1].as_object();
    // The test rests on this: if the two objects did not share metadata to begin with, the check
    // after the change would prove nothing.
    ASSERT_EQ(&p.info(), &q.info());
    // Adding a member gives p its own metadata first, so q still has one member and knows nothing
    // of the new one.
    p.add("star", 3);
    EXPECT_NE(&p.info(), &q.info());
    EXPECT_EQ(q.size(), 1u);
    EXPECT_EQ(q.find("star"), nullptr);
    EXPECT_EQ(p.at("star").as<std::int32_t>(), 3);
    EXPECT_EQ(a.at("index").as<std::int32_t>(), 1);
}

}  // namespace
