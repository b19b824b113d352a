// Streams the standard formatter wrote: our reader must see what the formatter sees, and our
// writer must lay the same graph out byte for byte as the formatter did.
#include <gtest/gtest.h>

#include "nrbf/nrbf.h"
#include "nrbf/test_support.h"

namespace {

class FormatterFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(FormatterFixture, ReadsTheValuesTheFormatterWrote) {
    const nrbf::Graph graph = nrbf::read(nrbf_test::fixture_bytes(GetParam()));
    EXPECT_EQ(nrbf::to_text(graph), nrbf_test::fixture_text(GetParam()));
}

TEST_P(FormatterFixture, WritesBackTheFormattersBytes) {
    const std::vector<std::uint8_t> bytes = nrbf_test::fixture_bytes(GetParam());
    const std::vector<std::uint8_t> written = nrbf::write(nrbf::read(bytes));
    ASSERT_EQ(written.size(), bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        ASSERT_EQ(written[i], bytes[i]) << "first difference at byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Formatter, FormatterFixture,
                         ::testing::ValuesIn(nrbf_test::fixture_names()),
                         [](const auto& info) { return info.param; });

}  // namespace
