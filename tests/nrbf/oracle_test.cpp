// Live checks against Mono's standard formatter: the committed fixtures are what it writes,
// and it reads what our writer produces to the same values we hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <unordered_set>

#include "nrbf/nrbf.h"
#include "nrbf/oracle_runner.h"
#include "nrbf/save_shape.h"
#include "nrbf/test_support.h"

namespace {

// GTEST_SKIP in SetUp keeps the test body from running, so the tests can use oracle_ without a
// null check, and a machine without Mono skips them instead of failing.
class FormatterOracle : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why_not;
        oracle_ = nrbf_test::Oracle::instance(&why_not);
        if (!oracle_) GTEST_SKIP() << why_not;
    }

    const nrbf_test::Oracle* oracle_ = nullptr;
};

TEST_F(FormatterOracle, CommittedFixturesAreWhatTheFormatterWrites) {
    const std::string dir = oracle_->scratch_dir();
    oracle_->write_cases(dir);
    for (const std::string& name : nrbf_test::fixture_names()) {
        // Compared with == inside EXPECT_TRUE so that a mismatch prints the name and the hint, not
        // the contents of two byte vectors.
        EXPECT_TRUE(nrbf_test::read_file(dir + "/" + name + ".bin") ==
                    nrbf_test::fixture_bytes(name))
            << name << ".bin differs: run tests/nrbf/oracle/regenerate_fixtures.sh";
        EXPECT_EQ(nrbf_test::read_text(dir + "/" + name + ".txt"), nrbf_test::fixture_text(name));
    }
    // EXPECT failures do not return from the test, so the folder is removed after a mismatch too.
    std::filesystem::remove_all(dir);
}

TEST_F(FormatterOracle, ReadsSavesWeBuild) {
    // The third shape gives each bike four upgrades, so the fourth shares its name string with the
    // first. The last has a single bike and leaves the other lists empty.
    const nrbf_test::SaveShape shapes[] = {
        nrbf_test::kSmallSave,
        nrbf_test::kFullSave,
        {3, 2, 2, 1, 4, 1, 7, 5},
        {1, 0, 0, 0, 0, 0, 0, 0},
    };
    std::vector<std::vector<std::uint8_t>> streams;
    std::vector<std::string> expected;
    for (const nrbf_test::SaveShape& shape : shapes) {
        const nrbf::Graph save = nrbf_test::make_save(shape);
        streams.push_back(nrbf::write(save));
        expected.push_back(nrbf::to_text(save));
    }
    // One call checks the whole batch; views come back in the order of streams, so index i pairs
    // each with its expected text.
    const std::vector<std::string> views = oracle_->views(streams);
    for (std::size_t i = 0; i < views.size(); ++i)
        EXPECT_EQ(views[i], expected[i]) << "shape " << i;
}

// Changes every Int32, Byte, DateTime and string, so our bytes are no copy of the formatter's.
void change_values(nrbf::Graph& graph) {
    std::vector<nrbf::Node*> work{graph.root()};
    // The root counts as seen from the start, so a cycle back to it does not queue it again. A
    // string reached by two references also gets its "+" once.
    std::unordered_set<nrbf::Node*> seen{graph.root()};
    // A changed value keeps its type, so at most one of the three branches applies and none needs
    // a return. Other primitives stay as they are.
    auto visit = [&](nrbf::Value& value) {
        if (const std::int32_t* n = value.get_if<std::int32_t>()) {
            // The sum is done unsigned because signed overflow is undefined: 2147483647 becomes
            // -2147483648.
            value = static_cast<std::int32_t>(static_cast<std::uint32_t>(*n) + 1u);  // wraps
        }
        if (const std::uint8_t* n = value.get_if<std::uint8_t>()) {
            // 255 becomes 0.
            value = static_cast<std::uint8_t>(*n + 1);
        }
        if (const nrbf::DateTime* t = value.get_if<nrbf::DateTime>()) {
            // Stay inside .NET's range: MaxValue has no successor.
            const std::int64_t ticks = t->ticks() == 0 ? 1 : t->ticks() - 1;
            value = nrbf::DateTime::from_ticks(ticks, t->kind());
        }
        nrbf::Node* node = value.node();
        if (node && seen.insert(node).second) work.push_back(node);
    };
    while (!work.empty()) {
        nrbf::Node* node = work.back();
        work.pop_back();
        // The text changes inside the node, so whatever refers to the string sees the new text and
        // sharing is kept.
        if (auto* string = nrbf::Value(node).string()) string->set_text(string->text() + "+");
        if (auto* object = nrbf::Value(node).object()) {
            for (std::size_t i = 0; i < object->size(); ++i)
                visit(object->value(i));
        }
        if (auto* array = nrbf::Value(node).array()) {
            for (nrbf::Value& element : array->elements())
                visit(element);
        }
    }
}

TEST_F(FormatterOracle, ReadsChangedGraphsWeWrite) {
    std::vector<std::vector<std::uint8_t>> streams;
    std::vector<std::string> expected;
    for (const std::string& name : nrbf_test::fixture_names()) {
        nrbf::Graph graph = nrbf::read(nrbf_test::fixture_bytes(name));
        change_values(graph);
        streams.push_back(nrbf::write(graph));
        expected.push_back(nrbf::to_text(graph));
        // Fails when change_values found nothing to change in a fixture, since the comparison
        // below would then prove nothing new.
        ASSERT_NE(streams.back(), nrbf_test::fixture_bytes(name)) << name;
    }
    const std::vector<std::string> views = oracle_->views(streams);
    for (std::size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(views[i], expected[i]) << nrbf_test::fixture_names()[i];
    }
}

}  // namespace
