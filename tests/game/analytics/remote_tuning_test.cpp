/*
 * Checks the way of tuning values from a GameConfig to the remote config service and back. A table
 * gives each key a readable and an unreadable remote value and the number its field must then
 * hold. Serve() registers defaults, writes the remote file, fetches and activates;
 * ApplyRemoteTuning() then fills a fresh GameConfig and returns either nothing or the key at which
 * it stopped. The tests share the table's order, because a bad value must leave the keys before it
 * applied and those from it on untouched.
 */
#include "game/analytics/remote_tuning.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/files.h"
#include "services/remote_config_service.h"
#include "support/runtime_fixture.h"

using flipline::GameConfig;

namespace {

struct KeyCase {
    const char* key;
    const char* goodJson;  // a readable remote value, unlike the default
    const char* badJson;   // one the key's type cannot read
    // Returns a double whatever the field's type, so switches, whole numbers and reals compare
    // alike; false reads as 0.
    std::function<double(const GameConfig&)> field;
    double applied;  // the field after goodJson
};

// In the order the values must be applied: the interstitial switch right after UseAdverty.
const std::vector<KeyCase>& KeysInApplicationOrder() {
    // Values may come as JSON strings or bare: "45" in quotes is a good whole number, while a bare
    // 30.5 is not. A leading plus is accepted, a leading space is not. 9223372036854775808 is one
    // more than a signed 64-bit integer holds. Expected reals go through float first, as the
    // fields do: 0.03f is not the double 0.03, and 2147483647 becomes 2147483648 in a float.
    static const std::vector<KeyCase> keys{
        {"UseAdmobInter", "false", R"("maybe")", [](auto& c) { return c.UseAdmobInter; }, 0},
        {"UseAdmobReward", "false", R"("sometimes")", [](auto& c) { return c.UseAdmobReward; }, 0},
        {"UseAdmobBanner", R"("off")", R"("2")", [](auto& c) { return c.UseAdmobBanner; }, 0},
        {"UseAdverty", "0", R"("abc")", [](auto& c) { return c.UseAdverty; }, 0},
        {"ShowInter", R"("no")", R"("nah")", [](auto& c) { return c.ShowInter; }, 0},
        {"UseInterSplash", "false", R"("yes please")", [](auto& c) { return c.UseInterSplash; }, 0},
        {"TimeLoadNative", "30", R"("30.5")", [](auto& c) { return c.TimeLoadNative; }, 30},
        {"BannerSizeScale", "0.5", R"("half")", [](auto& c) { return c.BannerSizeScale; }, 0.5},
        {"upgradeScaleValue", "0.03", R"("1,5")", [](auto& c) { return c.upgradeScaleValue; },
         double(0.03f)},
        {"DurationBetweenAds", R"("45")", "30.5", [](auto& c) { return c.DurationBetweenAds; }, 45},
        {"TimeFirstInter", R"("+20")", R"(" 7")", [](auto& c) { return c.TimeFirstInter; }, 20},
        {"levelToShowRate", "-3", R"("1e3")", [](auto& c) { return c.levelToShowRate; }, -3},
        {"BonusRate", "2147483647", R"("")", [](auto& c) { return c.BonusRate; },
         double(float(2147483647))},
        {"LogLevelDetail", "0", R"("9223372036854775808")",
         [](auto& c) { return c.LogLevelDetail; }, 0},
    };
    return keys;
}

class RemoteTuningTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        services::RemoteConfigService::Options o;
        o.minLatency = o.maxLatency = std::chrono::milliseconds(0);
        o.throttleLimit = 0;
        config().Configure(o);
    }
    services::RemoteConfigService& config() { return services::RemoteConfigService::Get(); }

    // Registers `current` as the defaults and makes `json` the active remote values.
    void Serve(const GameConfig& current, const std::string& json) {
        // The order matters: defaults first, then the file, which the fetch reads, and activation
        // last, since fetched values are not in force until then. A failing ASSERT here leaves
        // only Serve(); the calling test goes on.
        config().SetDefaultsAsync(flipline::RemoteTuningDefaults(current)).Wait();
        // The unnamed stream is closed at the end of this statement, so the text is fully written
        // before the fetch. Truncating keeps nothing of a longer earlier file.
        std::ofstream(engine::files::Join(dataDir, "remote_config.json"), std::ios::trunc) << json;
        auto fetch = config().FetchAsync(std::chrono::seconds(0));
        ASSERT_TRUE(fetch.Wait());
        ASSERT_TRUE(fetch.Result().succeeded);
        ASSERT_TRUE(config().ActivateAsync().Wait());
    }
};

TEST_F(RemoteTuningTest, DefaultsAreTheCurrentValuesUnderEveryKey) {
    GameConfig current;
    // Two fields are set by hand to show that the defaults follow the object passed in; the other
    // expected texts are the values of a newly made GameConfig.
    current.DurationBetweenAds = 30.0f;
    current.LogLevelDetail = 4;
    services::ConfigDefaults defaults = flipline::RemoteTuningDefaults(current);
    std::map<std::string, std::string> texts;
    // Collected into a map so that order does not matter, while a missing or an extra key still
    // fails the comparison.
    for (const auto& [key, value] : defaults)
        texts[key] = value.text();
    EXPECT_EQ(texts, (std::map<std::string, std::string>{
                         {"UseAdmobInter", "true"},
                         {"UseAdmobReward", "true"},
                         {"UseAdmobBanner", "true"},
                         {"UseAdverty", "true"},
                         {"UseInterSplash", "true"},
                         {"TimeLoadNative", "15"},
                         {"BannerSizeScale", "0.75"},
                         {"upgradeScaleValue", services::RealToText(double(0.025f))},
                         {"ShowInter", "true"},
                         {"DurationBetweenAds", "30"},
                         {"TimeFirstInter", "1"},
                         {"levelToShowRate", "6"},
                         {"BonusRate", "0"},
                         {"LogLevelDetail", "4"},
                     }));
}

TEST_F(RemoteTuningTest, DefaultsAloneReadBackAsTheSameValues) {
    // The whole-number keys hold reals (TimeLoadNative 15.0): their defaults must still read
    // as whole numbers, or a server that sends nothing would stop the application.
    GameConfig current;
    // Unlike the values a new GameConfig starts with, so the comparison would notice if these were
    // not written to `applied`.
    current.upgradeScaleValue = 0.03f;
    current.ShowInter = false;
    current.BonusRate = 250.0f;
    Serve(current, "{}");
    GameConfig applied;
    EXPECT_EQ(flipline::ApplyRemoteTuning(config(), applied), std::nullopt);
    for (const KeyCase& k : KeysInApplicationOrder())
        EXPECT_EQ(k.field(applied), k.field(current)) << k.key;
}

TEST_F(RemoteTuningTest, EveryKeyIsReadInItsTypeAndWritten) {
    std::string json = "{";
    for (const KeyCase& k : KeysInApplicationOrder())
        json += std::string(json.size() > 1 ? "," : "") + "\"" + k.key + "\":" + k.goodJson;
    // The size test above puts a comma before each key but the first, when the text is still just
    // "{". This adds the closing brace.
    Serve(GameConfig{}, json + "}");
    GameConfig applied;
    EXPECT_EQ(flipline::ApplyRemoteTuning(config(), applied), std::nullopt);
    for (const KeyCase& k : KeysInApplicationOrder())
        EXPECT_EQ(k.field(applied), k.applied) << k.key;
}

TEST_F(RemoteTuningTest, ABadValueStopsAtItsKeyInApplicationOrder) {
    const auto& keys = KeysInApplicationOrder();
    const GameConfig defaults;
    // One round for each key, with that key alone unreadable and the others given good values.
    // Each round serves a full new set and applies it to a fresh object, so nothing carries over.
    for (size_t bad = 0; bad < keys.size(); ++bad) {
        std::string json = "{";
        for (size_t i = 0; i < keys.size(); ++i)
            json += std::string(i ? "," : "") + "\"" + keys[i].key +
                    "\":" + (i == bad ? keys[i].badJson : keys[i].goodJson);
        Serve(defaults, json + "}");
        GameConfig applied;
        auto problem = flipline::ApplyRemoteTuning(config(), applied);
        ASSERT_TRUE(problem.has_value()) << keys[bad].key << " = " << keys[bad].badJson;
        EXPECT_EQ(problem->key, keys[bad].key);
        for (size_t i = 0; i < keys.size(); ++i) {
            // With ShowInter bad, at index 4, the four switches before it hold their remote
            // values, while ShowInter and all after it keep their defaults, although their remote
            // values were readable.
            double expected = i < bad ? keys[i].applied : keys[i].field(defaults);
            EXPECT_EQ(keys[i].field(applied), expected)
                << keys[i].key << " with " << keys[bad].key << " unreadable";
        }
    }
}

TEST_F(RemoteTuningTest, AValueBeyondItsFieldIsRefusedNotCutDown) {
    // Cut to 32 bits, 4294867296 would be -100000: a rating that takes gold away.
    struct Case {
        const char* key;
        const char* json;
    } cases[] = {{"BonusRate", "4294867296"},      {"BonusRate", R"("-2147483649")"},
                 {"LogLevelDetail", "2147483648"}, {"LogLevelDetail", "-4294967296"},
                 {"BannerSizeScale", R"("1e39")"}, {"upgradeScaleValue", "-3.5e38"}};
    const GameConfig defaults;
    for (const Case& c : cases) {
        // Only the one key is sent; the others come from the registered defaults, so no other key
        // can be the one reported.
        Serve(defaults, std::string("{\"") + c.key + "\":" + c.json + "}");
        GameConfig applied;
        auto problem = flipline::ApplyRemoteTuning(config(), applied);
        ASSERT_TRUE(problem.has_value()) << c.key << " = " << c.json;
        EXPECT_EQ(problem->key, c.key);
        // Tells a number too large for its field from text that is no number at all.
        EXPECT_TRUE(problem->outOfRange) << c.key << " = " << c.json << ": " << problem->reason;
        EXPECT_EQ(applied.BonusRate, defaults.BonusRate) << c.key << " = " << c.json;
        EXPECT_EQ(applied.LogLevelDetail, defaults.LogLevelDetail) << c.key << " = " << c.json;
        EXPECT_EQ(applied.BannerSizeScale, defaults.BannerSizeScale) << c.key << " = " << c.json;
    }
    Serve(defaults, R"({"BonusRate": -2147483648, "LogLevelDetail": 2147483647})");
    GameConfig edges;
    EXPECT_EQ(flipline::ApplyRemoteTuning(config(), edges), std::nullopt) << "the limits fit";
    // A power of two, so the float holds it exactly and the comparison needs no tolerance.
    EXPECT_EQ(edges.BonusRate, -2147483648.0f);
    EXPECT_EQ(edges.LogLevelDetail, 2147483647);
}

}  // namespace
