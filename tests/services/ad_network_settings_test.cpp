// The ad network's settings file: defaults, the layers of overrides, and refusals that name the
// file and the key.
#include "services/ad_network_settings.h"

#include <gtest/gtest.h>

using namespace services;

namespace {

TEST(AdNetworkSettings, WithoutAFileEveryRequestFillsAfterAShortLatency) {
    // No key is given, so each value checked below is a default. The second argument is the file
    // name used in error messages.
    AdNetworkSettings s = ParseAdNetworkSettings("{}", "x.json");
    for (AdFormat f : kAllAdFormats) {
        EXPECT_DOUBLE_EQ(s.format(f).fill, 1.0) << AdFormatName(f);
        EXPECT_LE(s.format(f).latency, 0.5);
        EXPECT_FALSE(s.format(f).showFailure);
        EXPECT_GT(s.format(f).valueMicros, 0);
    }
    EXPECT_EQ(s.consent.region, ConsentRegion::NotRequired);
    EXPECT_EQ(s.currency, "USD");
}

// Three layers, the most specific winning: the rewarded format's 0.25 replaces the top's 0.8, and
// the unit's 0 replaces that 0.25. A key that a layer leaves out comes from the layer above it.
TEST(AdNetworkSettings, FormatsOverrideTheTopAndUnitsOverrideTheirFormat) {
    AdNetworkSettings s = ParseAdNetworkSettings(R"({
        "fill": 0.8, "latency": 2, "show_failure": true,
        "formats": {"rewarded": {"fill": 0.25, "load_error": "network", "show_seconds": 7}},
        "units": {"r/high": {"fill": 0}},
        "currency": "EUR", "device_scale": 1.5,
        "consent": {"region": "eea", "update_error": "Timed out"}
    })",
                                                 "x.json");
    // Banner has no entry under "formats", so it takes the top values unchanged.
    EXPECT_DOUBLE_EQ(s.format(AdFormat::Banner).fill, 0.8);
    EXPECT_DOUBLE_EQ(s.format(AdFormat::Banner).latency, 2.0);
    EXPECT_TRUE(s.format(AdFormat::Banner).showFailure);
    EXPECT_DOUBLE_EQ(s.format(AdFormat::Rewarded).fill, 0.25);
    EXPECT_DOUBLE_EQ(s.format(AdFormat::Rewarded).showSeconds, 7.0);
    EXPECT_DOUBLE_EQ(s.format(AdFormat::Rewarded).latency, 2.0) << "from the top";
    AdFormatSettings high = s.ForUnit(AdFormat::Rewarded, "r/high");
    EXPECT_DOUBLE_EQ(high.fill, 0.0);
    EXPECT_EQ(high.loadError, AdLoadError::NetworkError) << "the format's, not overridden";
    // A unit that isn't listed gets its format's settings.
    EXPECT_DOUBLE_EQ(s.ForUnit(AdFormat::Rewarded, "r/other").fill, 0.25);
    EXPECT_EQ(s.currency, "EUR");
    EXPECT_DOUBLE_EQ(s.deviceScale, 1.5);
    // The region is written as a place but read as a requirement: "eea" means that consent is
    // required.
    EXPECT_EQ(s.consent.region, ConsentRegion::Required);
    EXPECT_EQ(s.consent.updateError, "Timed out");
}

TEST(AdNetworkSettings, ABadFileIsRefusedWithTheKeyThatIsWrong) {
    struct Case {
        const char* json;
        // Text that the message must contain: usually the dotted path to the bad key, sometimes
        // with the reason. A key can be valid in one layer and refused in another, as show_failure
        // is at the top but not in a unit.
        const char* names;
    } cases[] = {
        {"[1]", "(top)"},
        {"{\"fil\": 1}", "fil: is not a known key"},
        {"{\"fill\": 1.5}", "fill: must be between 0 and 1"},
        {"{\"fill\": \"all\"}", "fill: must be a number"},
        {"{\"formats\": {\"video\": {}}}", "formats.video: is not a format"},
        {"{\"formats\": {\"banner\": {\"fill\": -1}}}", "formats.banner.fill"},
        {"{\"units\": {\"u\": {\"show_failure\": true}}}", "units.u.show_failure"},
        {"{\"load_error\": \"timeout\"}", "load_error: must be no_fill"},
        {"{\"currency\": \"dollars\"}", "currency"},
        {"{\"consent\": {\"region\": \"mars\"}}", "consent.region"},
        {"{not json", "not JSON"},
    };
    for (const Case& c : cases) {
        try {
            ParseAdNetworkSettings(c.json, "ads.json");
            // Reached only if nothing was thrown. An exception of another type isn't caught here
            // and fails the test by itself.
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const AdSettingsError& e) {
            std::string what = e.what();
            // rfind from position 0 can match only at the very start, so the message has to begin
            // with the file name.
            EXPECT_EQ(what.rfind("ads.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.names), std::string::npos) << what;
        }
    }
    // A file that can't be read is reported with the same exception type as one with bad contents,
    // so callers need a single handler.
    EXPECT_THROW(ReadAdNetworkSettings("/nonexistent/ad_network.json"), AdSettingsError);
}

}  // namespace
