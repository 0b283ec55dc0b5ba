// The network config file: every member read, and a clear error for what is wrong.

#include <gtest/gtest.h>

#include "ads_sdk/network_config.h"

using ads_sdk::NetworkConfig;

TEST(AdsSdkNetworkConfig, ReadsEveryMember) {
    std::string error;
    const auto c = NetworkConfig::parse(R"({
        "seed": 7, "offline": true, "latency": {"min": 0.2, "max": 0.8}, "init_latency": 0.05,
        "frequency_cap": 90,
        "units": {"ca-app-pub-1/2": {"fill": 0.25, "format": "interstitial", "latency": 0.3,
                                     "frequency_cap": 15},
                  "ca-app-pub-1/3": {"reward": {"type": "gems", "amount": 5}}},
        "errors": [{"operation": "show", "unit": "u", "format": "app_open", "code": 2,
                    "message": "m", "times": 3}],
        "consent": {"required": true, "answer": "refuse", "answer_after": -1, "latency": 0.4},
        "full_screen": {"auto_close_after": 0, "reward_after": 5,
                        "reward": {"type": "points", "amount": 2}},
        "ad_expiry": 10, "app_open_expiry": 20})",
                                        error);
    // An assertion that stops the test, because the lines below dereference c. On failure it
    // prints the parser's own message.
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->seed, 7u);
    EXPECT_TRUE(c->offline);
    EXPECT_EQ(c->latency_min, 0.2);
    EXPECT_EQ(c->latency_max, 0.8);
    EXPECT_EQ(c->init_latency, 0.05);
    // at() throws if the id was not stored, where operator[] would add an empty entry.
    const auto& u = c->units.at("ca-app-pub-1/2");
    EXPECT_EQ(u.fill, 0.25);
    EXPECT_EQ(u.format, ads_sdk::AdFormat::Interstitial);
    EXPECT_EQ(u.latency, 0.3);
    // The lookup has three outcomes: the unit's own 15 wins over the network's 90, an id that is
    // not listed falls back to 90, and a rewarded ad gets 0 although the network sets a cap.
    EXPECT_EQ(c->cap_for("ca-app-pub-1/2", ads_sdk::AdFormat::Interstitial), 15);
    EXPECT_EQ(c->cap_for("ca-app-pub-1/other", ads_sdk::AdFormat::AppOpen), 90);
    EXPECT_EQ(c->cap_for("ca-app-pub-1/other", ads_sdk::AdFormat::Rewarded), 0)
        << "the player asks for a rewarded ad";
    ASSERT_EQ(c->errors.size(), 1u);
    EXPECT_EQ(c->errors[0].operation, ads_sdk::InjectedOperation::Show);
    EXPECT_EQ(c->errors[0].format, ads_sdk::AdFormat::AppOpen);
    // The file gives the code as the number 2, which has to come out as NetworkError.
    EXPECT_EQ(c->errors[0].code, ads_sdk::AdErrorCode::NetworkError);
    EXPECT_EQ(c->errors[0].times, 3);
    EXPECT_TRUE(c->consent.required);
    EXPECT_EQ(c->consent.answer, ads_sdk::ConsentAnswer::Refuse);
    // A negative value is accepted for this member, while a negative latency is refused, as the
    // error cases below show.
    EXPECT_EQ(c->consent.answer_after, -1);
    EXPECT_EQ(c->full_screen.auto_close_after, 0);
    EXPECT_EQ(c->full_screen.reward_after, 5);
    EXPECT_EQ(c->reward_for("ca-app-pub-1/3").type, "gems");
    EXPECT_EQ(c->reward_for("ca-app-pub-1/3").amount, 5);
    EXPECT_EQ(c->reward_for("ca-app-pub-1/2").type, "points") << "a unit without its own";
    // An id that the file does not mention gets the network's reward too, not an error.
    EXPECT_EQ(c->reward_for("unknown").amount, 2);
    EXPECT_EQ(c->ad_expiry, 10);
    EXPECT_EQ(c->app_open_expiry, 20);

    // A plain number sets both ends of the range, so 0.5 gives a minimum and a maximum of 0.5; the
    // object form above sets them apart.
    const auto single = NetworkConfig::parse(R"({"latency": 0.5})", error);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->latency_min, 0.5);
    EXPECT_EQ(single->latency_max, 0.5);
}

// Each row holds one mistake and a piece of the message it must bring. Most pieces carry the path
// to the member, with list entries written as errors[0] and units by their quoted id, so the
// faulty spot can be found in a long file.
TEST(AdsSdkNetworkConfig, ErrorsNameTheMemberAndTheFix) {
    const struct {
        const char* json;
        const char* expected_fragment;
    } cases[] = {
        {"{", "not valid JSON"},
        {"[]", "config: must be an object"},
        {R"({"sead": 1})", "config.sead: is not a member"},
        {R"({"latency": -1})", "config.latency: must not be negative"},
        {R"({"latency": {"min": 2, "max": 1}})", "max must not be below min"},
        {R"({"units": {"u": {"fill": 1.5}}})", "config.units[\"u\"].fill: must be from 0 to 1"},
        {R"({"units": {"u": {"format": "video"}}})", "must be one of banner"},
        {R"({"errors": [{"operation": "explode"}]})", "config.errors[0].operation"},
        {R"({"errors": [{"code": 99}]})", "config.errors[0].code"},
        {R"({"consent": {"answer": "maybe"}})", "config.consent.answer: must be consent or refuse"},
        {R"({"seed": -3})", "config.seed"},
        {R"({"offline": "no"})", "config.offline: must be true or false"},
        {R"({"frequency_cap": -5})", "config.frequency_cap: must not be negative"},
        {R"({"units": {"u": {"frequency_cap": "1m"}}})",
         "config.units[\"u\"].frequency_cap: must be a number of seconds"},
        {R"({"units": {"u": {"reward": {"kind": "gems"}}}})",
         "config.units[\"u\"].reward.kind: is not a member"},
        {R"({"full_screen": {"reward": {"amount": -1}}})",
         "config.full_screen.reward.amount: must be a whole number from 0"},
        {R"({"full_screen": {"reward": {"type": 3}}})",
         "config.full_screen.reward.type: must be a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Starts empty for each row, so that a message left from the row before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(NetworkConfig::parse(c.json, error));
        // Looks for the fragment anywhere in the message, which leaves the wording around it free
        // to change, and prints the full text on a miss.
        EXPECT_NE(error.find(c.expected_fragment), std::string::npos) << error;
    }
}

TEST(AdsSdkNetworkConfig, AMissingFileIsAnErrorNamingThePath) {
    std::string error;
    // A file that cannot be read is reported the same way as bad JSON: an empty result, with the
    // reason in error.
    EXPECT_FALSE(NetworkConfig::load("/nonexistent/ads.json", error));
    EXPECT_NE(error.find("/nonexistent/ads.json"), std::string::npos);
}
