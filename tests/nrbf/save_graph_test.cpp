// The game's save record: built with the graph builder it must come out exactly as the
// formatter writes it, and a mapping layer must be able to find its way around a read save.
#include <gtest/gtest.h>

#include <functional>

#include "nrbf/nrbf.h"
#include "nrbf/save_shape.h"
#include "nrbf/test_support.h"

namespace {

// Pairs a fixture with the shape that must rebuild it; a change to one of them needs the other
// changed too.
struct SaveCase {
    const char* fixture;
    nrbf_test::SaveShape shape;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in SaveCase's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.fixture;
}

class BuiltSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(BuiltSave, IsWrittenExactlyAsTheFormatterWritesIt) {
    const std::vector<std::uint8_t> expected = nrbf_test::fixture_bytes(GetParam().fixture);
    const std::vector<std::uint8_t> written = nrbf::write(nrbf_test::make_save(GetParam().shape));
    // The sizes give a first hint: equal sizes point to a wrong value, different ones to a missing
    // or extra record.
    EXPECT_TRUE(written == expected)
        << "built " << written.size() << " bytes, formatter wrote " << expected.size();
}

// Compares graphs and text rather than bytes, so a failure here points to the builder or the
// reader, while one in the test above alone points to the writer.
TEST_P(BuiltSave, EqualsTheGraphReadFromTheFormattersStream) {
    const nrbf::Graph built = nrbf_test::make_save(GetParam().shape);
    const nrbf::Graph read = nrbf::read(nrbf_test::fixture_bytes(GetParam().fixture));
    EXPECT_TRUE(nrbf::same_graph(built, read));
    EXPECT_EQ(nrbf::to_text(built), nrbf_test::fixture_text(GetParam().fixture));
}

// The last argument names each case after its fixture. GoogleTest needs these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Save, BuiltSave,
                         ::testing::Values(SaveCase{"game_save_small", nrbf_test::kSmallSave},
                                           SaveCase{"game_save_full", nrbf_test::kFullSave}),
                         [](const auto& info) { return std::string(info.param.fixture); });

TEST(SaveLookup, FindsMembersByNameThroughListsAndEnums) {
    const nrbf::Graph graph = nrbf::read(nrbf_test::fixture_bytes("game_save_full"));
    const nrbf::Object& game = nrbf::Value(graph.root()).as_object();
    EXPECT_EQ(game.class_name(), "GameData");
    EXPECT_EQ(game.library().str(), nrbf_test::kGameLibrary);
    // In UTF-8 the first escape takes two bytes and the second four, so the name also checks text
    // beyond ASCII.
    EXPECT_EQ(game.at("playerName").as_string(), "Rider Zo\u00eb \U0001F3CD");
    EXPECT_EQ(game.at("softCurrency").as<std::int32_t>(), 125000);
    EXPECT_EQ(game.at("lastLogin").as<nrbf::DateTime>().kind(), nrbf::DateTimeKind::Utc);
    // An enum is read as an object whose number sits in the member value__.
    EXPECT_EQ(game.at("controlType").as_object().at("value__").as<std::int32_t>(), 1);

    const nrbf::Object& bikes = game.at("bikeDatas").as_object();
    // A .NET list is an object too: _items is its backing array, which can be longer than _size.
    // Eight bikes fill it exactly, so the last one is at index 7.
    EXPECT_EQ(bikes.at("_size").as<std::int32_t>(), 8);
    const nrbf::Array& items = bikes.at("_items").as_array();
    ASSERT_EQ(items.size(), 8u);
    const nrbf::Object& bike = items[7].as_object();
    EXPECT_EQ(bike.at("index").as<std::int32_t>(), 7);
    // Upgrade 1 of a bike is named by entry 1 of the builder's names, "grip", and its valueBase is
    // 1.5 + 0.25 * 1 = 1.75, which a float holds exactly.
    const nrbf::Object& upgrade =
        bike.at("upgrade").as_object().at("_items").as_array()[1].as_object();
    EXPECT_EQ(upgrade.at("name").as_string(), "grip");
    EXPECT_EQ(upgrade.at("valueBase").as<float>(), 1.75f);
}

TEST(SaveLookup, ReportsMissingMembersAndWrongTypes) {
    const nrbf::Graph graph = nrbf::read(nrbf_test::fixture_bytes("game_save_small"));
    const nrbf::Object& game = nrbf::Value(graph.root()).as_object();
    // find answers a missing member with null, while at throws, as the first case below expects.
    EXPECT_EQ(game.find("noSuchField"), nullptr);
    struct Case {
        std::function<void()> access;
        const char* message;
    };
    // Each message needs to be just a part of the real one, so the list case can stop at "System."
    // and leave out the rest of the class name. bikeDatas is a list object; its array is one level
    // down.
    const Case cases[] = {
        {[&] { game.at("noSuchField"); }, "class GameData has no member noSuchField"},
        {[&] { game.at("canShowRate").as<std::int32_t>(); }, "expected Int32, found Boolean"},
        {[&] { game.at("playerName").as<std::int32_t>(); }, "expected Int32, found string"},
        {[&] { game.at("softCurrency").as_string(); }, "expected string, found Int32"},
        {[&] { game.at("bikeDatas").as_array(); }, "expected array, found object System."},
        {[&] { game.at("dayLogin").as_object(); }, "expected object, found Int32"},
    };
    for (const Case& c : cases) {
        // Only nrbf::Error is caught; another exception type escapes and fails the test.
        try {
            c.access();
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const nrbf::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
