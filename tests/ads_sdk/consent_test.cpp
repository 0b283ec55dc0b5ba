// Consent: whether a form appears, what the answer allows, and that the answer is
// remembered in the preferences store between runs.

#include <unistd.h>

#include <filesystem>

#include "engine/prefs/file_ops.h"
#include "sdk_fixture.h"

using ads_sdk::ConsentAnswer;
using ads_sdk::ConsentStatus;
using ads_sdk_test::quick_network;
using ads_sdk_test::SdkFixture;

namespace {

// These tests run the consent flow against a configured network and check the resulting status and
// whether ads may be requested. Most go through run_flow, which asks for an update, then for the
// form if one is required, and advances the world until the flow ends, recording errors and
// whether a form was seen. The others call the steps themselves, to hold a form open or to skip
// the update. The last test shares one preferences file between two worlds to imitate a restart.
struct FlowResult {
    bool form_appeared = false;
    std::optional<ads_sdk::FormError> update_error;
    std::optional<ads_sdk::FormError> form_error;
    bool finished = false;
};

// update, then load-and-show-if-required, as an app runs them.
FlowResult run_flow(SdkFixture& f) {
    FlowResult r;
    f.sdk->consent_information().update({}, [&](auto error) {
        r.update_error = error;
        // A failed update ends the flow here, so no form is asked for and form_error stays empty.
        if (error) {
            r.finished = true;
            return;
        }
        ads_sdk::ConsentForm::load_and_show_consent_form_if_required(*f.sdk, [&](auto e) {
            r.form_error = e;
            r.finished = true;
        });
    });
    f.world.run_until(
        [&] {
            // Sampled as the world runs and latched with |=, because the form may already be gone
            // by the time the flow finishes.
            r.form_appeared |= f.sdk->consent_form_showing();
            return r.finished;
        },
        10.0);
    return r;
}

// `required` says whether the user must be asked, and `answer` is what the form gets when it
// answers by itself.
ads_sdk::NetworkConfig consent_network(bool required, ConsentAnswer answer) {
    auto c = quick_network();
    c.consent.required = required;
    c.consent.answer = answer;
    return c;
}

}  // namespace

TEST(AdsSdkConsent, TheRegionAndTheAnswerDecideWhetherAdsMayBeRequested) {
    // In the first row the configured answer is Refuse, yet ads are allowed: no form appears, so
    // that answer is never used.
    const struct {
        bool required;
        ConsentAnswer answer;
        bool form;
        ConsentStatus status;
        bool can_request_ads;
    } cases[] = {
        {false, ConsentAnswer::Refuse, false, ConsentStatus::NotRequired, true},
        {true, ConsentAnswer::Consent, true, ConsentStatus::Obtained, true},
        {true, ConsentAnswer::Refuse, true, ConsentStatus::Refused, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.required) + " " + std::to_string(static_cast<int>(c.answer)));
        SdkFixture f(consent_network(c.required, c.answer));
        // Before the first update nothing is known, and an unknown status blocks ads even where
        // consent turns out not to be required.
        EXPECT_EQ(f.sdk->consent_information().consent_status(), ConsentStatus::Unknown);
        EXPECT_FALSE(f.sdk->consent_information().can_request_ads());
        const FlowResult r = run_flow(f);
        EXPECT_FALSE(r.update_error);
        EXPECT_FALSE(r.form_error);
        EXPECT_EQ(r.form_appeared, c.form);
        EXPECT_EQ(f.sdk->consent_information().consent_status(), c.status);
        EXPECT_EQ(f.sdk->consent_information().can_request_ads(), c.can_request_ads);
    }
}

TEST(AdsSdkConsent, FormWaitsForThePlayerWhenNotAnsweredAutomatically) {
    auto config = consent_network(true, ConsentAnswer::Consent);
    // A negative delay turns off the automatic answer, so the form stays up until
    // answer_consent_form() is called.
    config.consent.answer_after = -1;
    SdkFixture f(config);
    bool done = false;
    f.sdk->consent_information().update({}, [&](auto) {
        ads_sdk::ConsentForm::load_and_show_consent_form_if_required(*f.sdk,
                                                                     [&](auto) { done = true; });
    });
    f.world.run_for(30.0);
    EXPECT_TRUE(f.sdk->consent_form_showing());
    EXPECT_FALSE(done);
    EXPECT_TRUE(f.sdk->answer_consent_form(ConsentAnswer::Refuse));
    EXPECT_FALSE(done) << "the answer is delivered on the main loop";
    // One frame is enough to deliver the answer. The status becomes Refused although the network
    // is configured with Consent, so it comes from the call above.
    f.world.step(1.0 / 60);
    EXPECT_TRUE(done);
    EXPECT_EQ(f.sdk->consent_information().consent_status(), ConsentStatus::Refused);
    // With the form answered, there is nothing left to answer and the call reports false.
    EXPECT_FALSE(f.sdk->answer_consent_form(ConsentAnswer::Consent));
}

TEST(AdsSdkConsent, FormBeforeAnUpdateIsAnError) {
    // Consent is required here, so the missing form is due to the skipped update and not to a
    // region that needs none.
    SdkFixture f(consent_network(true, ConsentAnswer::Consent));
    std::optional<ads_sdk::FormError> error;
    ads_sdk::ConsentForm::load_and_show_consent_form_if_required(*f.sdk,
                                                                 [&](auto e) { error = e; });
    f.world.run_for(1.0);
    EXPECT_TRUE(error);
    EXPECT_FALSE(f.sdk->consent_form_showing());
}

TEST(AdsSdkConsent, InjectedFormErrorLeavesTheStatusRequired) {
    auto config = consent_network(true, ConsentAnswer::Consent);
    ads_sdk::InjectedError e;
    // Only the form step fails; the update still succeeds and sets the status to Required, which
    // keeps ads blocked.
    e.operation = ads_sdk::InjectedOperation::ConsentForm;
    config.errors.push_back(e);
    SdkFixture f(config);
    const FlowResult r = run_flow(f);
    EXPECT_FALSE(r.update_error);
    EXPECT_TRUE(r.form_error);
    EXPECT_EQ(f.sdk->consent_information().consent_status(), ConsentStatus::Required);
    EXPECT_FALSE(f.sdk->consent_information().can_request_ads());
}

TEST(AdsSdkConsent, TheAnswerIsRememberedInTheNextRun) {
    // A writable array, because mkdtemp replaces the X's in place.
    char dir_pattern[] = "/tmp/ads-consent-XXXXXX";
    ASSERT_TRUE(::mkdtemp(dir_pattern));
    const std::filesystem::path dir = dir_pattern;
    const auto prefs_path = dir / "prefs.json";
    // Gives a world its own store on the shared file. It runs before the consent status is read,
    // so that a stored answer can be found.
    auto open_prefs = [&](engine::World& w) {
        w.prefs() = engine::PrefsStore(engine::make_posix_file_ops());
        w.prefs().open(prefs_path);
    };
    {
        SdkFixture first_run(consent_network(true, ConsentAnswer::Consent));
        open_prefs(first_run.world);
        const FlowResult r = run_flow(first_run);
        ASSERT_TRUE(r.form_appeared);
        // Writes the answer out before this world is destroyed; the next one has only the file to
        // learn it from.
        first_run.world.flush_prefs();
    }
    {
        // Configured to refuse, so an Obtained status can only come from the first run's stored
        // answer.
        SdkFixture next_run(consent_network(true, ConsentAnswer::Refuse));
        open_prefs(next_run.world);
        EXPECT_EQ(next_run.sdk->consent_information().consent_status(), ConsentStatus::Obtained);
        EXPECT_TRUE(next_run.sdk->consent_information().can_request_ads());
        const FlowResult r = run_flow(next_run);
        EXPECT_FALSE(r.form_appeared) << "a user who answered is not asked again";
        EXPECT_TRUE(next_run.sdk->consent_information().can_request_ads());

        // Forgetting the answer brings the form back, and this time the configured refusal takes
        // effect.
        next_run.sdk->consent_information().reset();
        EXPECT_TRUE(run_flow(next_run).form_appeared);
        EXPECT_FALSE(next_run.sdk->consent_information().can_request_ads());
    }
    std::filesystem::remove_all(dir);
}
