/*
 * Checks the text formatters, enum names, random picks, cached waits and coroutine wrapper of the
 * core helpers, along with the two-level dictionary. Formatting, enum and dictionary checks are
 * plain tests on return values. The ones that shuffle, fetch waits or start coroutines run on the
 * runtime fixture, whose Frames call steps the engine.
 */
#include "game/core/helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/game_object.h"
#include "game/core/enums.h"
#include "game/core/multi_key_dictionary.h"
#include "support/runtime_fixture.h"

using namespace flipline;

namespace {

// Minutes never roll over into hours, so 3600 s reads 60:00. The UI form is the same text without
// its hundredths.
TEST(HelpersFormatTest, TimeAndDistanceTexts) {
    struct Case {
        float value;
        const char* seconds;
        const char* secondsUI;
    } cases[] = {
        {61.25f, "01:01.25", "01:01"},  {0.0f, "00:00.00", "00:00"},
        {3600.0f, "60:00.00", "60:00"}, {59.99f, "00:59.99", "00:59"},
        {0.999f, "00:00.99", "00:00"},  // hundredths are cut, not rounded
        {754.5f, "12:34.50", "12:34"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Helpers::FormatSeconds(c.value), c.seconds) << c.value;
        EXPECT_EQ(Helpers::FormatSecondsUI(c.value), c.secondsUI) << c.value;
    }
    // Distances are rounded to two decimals, unlike seconds: 123.456 gives 123.46. The whole part
    // is padded to two digits and a minus sign goes in front of the padding.
    EXPECT_EQ(Helpers::FormatDistance(3.5f), "03.50km");
    EXPECT_EQ(Helpers::FormatDistance(123.456f), "123.46km");
    EXPECT_EQ(Helpers::FormatDistance(0.0f), "00.00km");
    EXPECT_EQ(Helpers::FormatDistance(-3.5f), "-03.50km");
}

TEST(HelpersTest, ToIntAndEnumNames) {
    EXPECT_EQ(Helpers::ToInt('7'), 7);
    EXPECT_EQ(Helpers::ToInt('0'), 0);
    EXPECT_EQ(EnumName(TutorialID::FlipRight), "FlipRight");
    EXPECT_EQ(EnumName(UnlockType::DailyLogin), "DailyLogin");
    EXPECT_EQ(EnumName(RewardType::ClamCharacterGara), "ClamCharacterGara");
    // A number without an enumerator gives an empty name.
    EXPECT_EQ(EnumName(static_cast<UIGameState>(42)), "");
    // These two numbers are pinned, so shifting the enumerators before them fails here.
    EXPECT_EQ(static_cast<int>(RewardType::ClaimItemCustomize), 8);
    EXPECT_EQ(static_cast<int>(UIGameState::SelectLevel), 6);
}

using HelpersRuntimeTest = testing_support::RuntimeTest;

TEST_F(HelpersRuntimeTest, ShuffleIsAPermutationAndPicksComeFromTheSource) {
    // The source is in ascending order, so a sorted shuffle can be compared with it directly.
    std::vector<int> source{1, 2, 3, 4, 5, 6, 7, 8};
    auto shuffled = Helpers::Shuffle(source);
    auto sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, source);
    std::set<int> firsts;
    // With uniform picks, the chance that 200 draws miss one of the eight values is about 8 *
    // (7/8)^200, or 2e-11.
    for (int i = 0; i < 200; ++i)
        firsts.insert(Helpers::PickRandom(source));
    EXPECT_EQ(firsts.size(), source.size()) << "every element can come first";
    EXPECT_EQ(Helpers::PickRandom(source, 3).size(), 3u);
    // A request for more than there is gets capped: 20 asked of 8 gives 8.
    EXPECT_EQ(Helpers::PickRandom(source, 20).size(), source.size());
    // A single pick has no value to return for an empty source, so it throws.
    EXPECT_THROW(Helpers::PickRandom(std::vector<int>{}), std::out_of_range);
}

TEST_F(HelpersRuntimeTest, GetWaitKeepsOneObjectPerDuration) {
    // The results are bound by reference because the test compares addresses, not durations.
    const auto& a = Helpers::GetWait(0.25f);
    const auto& b = Helpers::GetWait(0.25f);
    const auto& c = Helpers::GetWait(0.5f);
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&a, &c);
    EXPECT_FLOAT_EQ(c.seconds(), 0.5f);
}

TEST_F(HelpersRuntimeTest, ActionWrapperRunsOnceAndTakesAFrame) {
    int calls = 0;
    auto* host = engine::GameObject::Create("h")->AddComponent<engine::Behaviour>();
    engine::Coroutine c = host->StartCoroutine(Helpers::ActionWrapper([&] { ++calls; }));
    // The body runs up to its first suspension inside StartCoroutine, so the action has run before
    // any frame passes.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(c.done());
    Frames(1);
    EXPECT_TRUE(c.done());
    EXPECT_EQ(calls, 1);
    // A null action is accepted and the routine still completes.
    engine::Coroutine empty = host->StartCoroutine(Helpers::ActionWrapper(nullptr));
    Frames(1);
    EXPECT_TRUE(empty.done());
}

TEST(MultiKeyDictionaryTest, ReadingCreatesButContainsKeyDoesNot) {
    MultiKeyDictionary<std::string, int, float> d;
    EXPECT_FALSE(d.ContainsKey("bike", 1));
    EXPECT_EQ(d.size(), 0u) << "ContainsKey never creates an entry";
    auto& inner = d["bike"];
    EXPECT_TRUE(inner.empty());
    EXPECT_EQ(d.size(), 1u) << "reading an unknown first key stores an empty inner dictionary";
    // The first key now exists with nothing under it, so ContainsKey has to look at both levels.
    EXPECT_FALSE(d.ContainsKey("bike", 1));
    d["bike"][1] = 2.5f;
    EXPECT_TRUE(d.ContainsKey("bike", 1));
    ASSERT_NE(d.TryGet("bike", 1), nullptr);
    EXPECT_FLOAT_EQ(*d.TryGet("bike", 1), 2.5f);
    EXPECT_EQ(d.TryGet("rider", 1), nullptr);
}

}  // namespace
