/*
 * Simulates an ad network and its consent form on a clock that moves when tick() is called.
 * Requests are decided at once from the config and one seeded random generator, while their
 * results reach the game later: after() parks a callback until its deadline, tick() hands due ones
 * to deliver(), and deliver() posts them to the World. A full-screen ad passes through
 * show_full_screen(), present() and close_full_screen(), which share the presenting and showing
 * slots, the reward callback and the World's pause flag. Consent status is cached here and kept in
 * the prefs store.
 */
#include "ads_sdk/sdk_core.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log.h"
#include "engine/prefs/prefs_store.h"
#include "engine/world.h"

namespace ads_sdk::detail {

namespace {
// Deadlines within this much of the clock are due, so that frame rounding never
// holds an answer back by a frame.
constexpr double kEpsilon = 1e-9;
// The status is stored under this key as the enum's integer, so renumbering ConsentStatus would
// change what saved values mean.
constexpr std::string_view kConsentKey = "ads_sdk.consent_status";
}  // namespace

// The seed is read from config_, not from the moved-from parameter, which relies on config_ being
// declared before rng_. The World is not owned and must outlive this object.
SdkCore::SdkCore(engine::World& world, NetworkConfig config)
    : world_(&world), config_(std::move(config)), rng_(config_.seed) {}

// The core must be owned by a shared_ptr, or the weak pointer is empty and nothing is delivered.
// Holding the lock while fn runs lets callbacks capture a plain this; once the core is gone,
// posted callbacks are dropped.
void SdkCore::deliver(std::function<void()> fn) {
    world_->post([weak = weak_from_this(), fn = std::move(fn)] {
        const auto alive = weak.lock();
        if (!alive) return;
        // A script error in a game's callback ends that callback, not the frame.
        try {
            fn();
        } catch (const std::exception& e) {
            engine::log_error(std::string("ads_sdk: a callback of the game threw: ") + e.what());
        } catch (...) {
            engine::log_error("ads_sdk: a callback of the game threw an unknown exception");
        }
    });
}

void SdkCore::after(double delay, std::function<void()> fn) {
    // A negative delay counts as zero, and even a zero delay waits for the next tick. The order
    // number breaks ties between equal deadlines.
    pending_.push_back({now_ + std::max(0.0, delay), next_order_++, std::move(fn)});
}

void SdkCore::tick(double dt) {
    now_ += dt;
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now_ + kEpsilon) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // One long tick can make several callbacks due: with deadlines 0.3 and 0.1 both passed, 0.1 is
    // posted first. std::sort is not stable, so equal deadlines need the order number to stay in
    // request order.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& p : due) deliver(std::move(p.fn));

    const double auto_close = config_.full_screen.auto_close_after;
    if (showing_ && auto_close > 0 && now_ - shown_at_ >= auto_close - kEpsilon) {
        close_full_screen();
    }
}

// --- initialisation

void SdkCore::initialize(std::function<void(const InitializationStatus&)> on_complete) {
    ++initialize_calls_;
    ++traffic.initializations;
    const bool reachable = !config_.offline;
    // A repeated call after initialisation skips the latency but still answers through a later
    // tick. Reachability is fixed when the call is made, and an offline network still ends up
    // initialised.
    after(initialized_ ? 0.0 : config_.init_latency,
          [this, reachable, cb = std::move(on_complete)] {
              initialized_ = true;
              if (cb) cb(InitializationStatus{reachable});
          });
}

// --- the network

double SdkCore::uniform() {
    // 53 random bits: the same draws for the same seed on every standard library.
    return static_cast<double>(rng_() >> 11) * 0x1.0p-53;
}

double SdkCore::latency_for(std::string_view unit_id) {
    const auto it = config_.units.find(unit_id);
    if (it != config_.units.end() && it->second.latency) return *it->second.latency;
    // Draws from the generator only when the unit has no latency of its own, so giving a unit one
    // shifts the later random draws. With 0.3 to 1.0 and a draw of 0.5 the result is 0.65.
    return config_.latency_min + (config_.latency_max - config_.latency_min) * uniform();
}

std::optional<AdError> SdkCore::injected(InjectedOperation operation, std::string_view unit_id,
                                         std::optional<AdFormat> format) {
    const bool for_ads =
        operation == InjectedOperation::Load || operation == InjectedOperation::Show;
    for (auto& rule : config_.errors) {
        // A rule with zero uses left is spent and falls through to the next match. A rule with
        // times 1 answers once and drops to 0; a negative count is never decremented and so never
        // runs out.
        if (rule.operation != operation || rule.times == 0) continue;
        if (for_ads && !rule.unit.empty() && rule.unit != unit_id) continue;
        // The format filter applies only when both the rule and the caller name a format.
        if (for_ads && rule.format && format && *rule.format != *format) continue;
        if (rule.times > 0) --rule.times;
        return AdError{rule.code, rule.message};
    }
    return std::nullopt;
}

std::optional<AdError> SdkCore::load_error(AdFormat format, std::string_view unit_id) {
    const std::string unit(unit_id);
    // Offline comes before the injected errors, so a request made offline does not use up a rule.
    if (config_.offline) {
        return AdError{AdErrorCode::NetworkError, "the network is offline"};
    }
    if (auto e = injected(InjectedOperation::Load, unit_id, format)) return e;
    if (unit_id.empty()) return AdError{AdErrorCode::InvalidRequest, "the ad unit id is empty"};
    const auto wrong_format = [&](AdFormat unit_format) {
        return AdError{AdErrorCode::InvalidRequest,
                       "'" + unit + "' is a " + std::string(format_name(unit_format)) +
                           " unit, not a " + std::string(format_name(format)) + " unit"};
    };
    // Test units are settled before the configured units are looked up, so they fill without a
    // random draw and need no config entry.
    if (const auto test_format = test_units::format_of(unit_id)) {
        if (*test_format != format) return wrong_format(*test_format);
        return std::nullopt;
    }
    const auto it = config_.units.find(unit_id);
    if (it == config_.units.end()) {
        return AdError{AdErrorCode::UnknownAdUnit,
                       "the network knows no ad unit '" + unit +
                           "'; use a test unit or add it to the network config's units"};
    }
    if (it->second.format && *it->second.format != format) return wrong_format(*it->second.format);
    // The draw is at least 0 and below 1, so a fill of 1 always succeeds and a fill of 0 never
    // does.
    if (uniform() < it->second.fill) return std::nullopt;
    return AdError{AdErrorCode::NoFill, "no ad to show for '" + unit + "'"};
}

SdkCore::LoadAnswer SdkCore::request_load(AdFormat format, std::string_view unit_id) {
    requests.push_back({format, std::string(unit_id), now_, world_->timers().event_time()});
    ++traffic.ad_requests;
    ++traffic.ad_requests_by_format[format];
    LoadAnswer answer;
    // Latency is drawn before the fill decision. Swapping the two would give different answers for
    // the same seed.
    answer.latency = latency_for(unit_id);
    answer.error = load_error(format, unit_id);
    return answer;
}

// --- full-screen ads

bool SdkCore::expired(const FullScreenAd& ad) const {
    const double lifetime =
        ad.format() == AdFormat::AppOpen ? config_.app_open_expiry : config_.ad_expiry;
    return now_ - ad.loaded_at_ >= lifetime;
}

bool SdkCore::capped(const FullScreenAd& ad) const {
    const auto it = last_shown_.find(ad.ad_unit_id());
    if (it == last_shown_.end()) return false;
    // With a cap of 60 and an ad that came up at 100, the unit is capped at 159 and free at 160. A
    // cap of 0 never holds.
    return now_ - it->second < config_.cap_for(ad.ad_unit_id(), ad.format()) - kEpsilon;
}

std::optional<AdError> SdkCore::show_error(const FullScreenAd& ad) const {
    if (ad.destroyed_) return AdError{AdErrorCode::AdDestroyed, "the ad was destroyed"};
    if (ad.state_ != FullScreenAd::State::Ready) {
        return AdError{AdErrorCode::AdAlreadyShown, "an ad shows once; load a new one"};
    }
    if (expired(ad)) return AdError{AdErrorCode::AdExpired, "the ad expired; load a new one"};
    if (capped(ad)) {
        return AdError{AdErrorCode::NoFill, "the ad unit's frequency cap holds; no ad is ready"};
    }
    // Tested before the pause flag because a showing ad pauses the app itself; the other way
    // round, a second ad would be reported as not in the foreground.
    if (showing_ || presenting_) {
        return AdError{AdErrorCode::AnotherAdShowing, "another full-screen ad is on screen"};
    }
    if (world_->app_paused()) {
        return AdError{AdErrorCode::AppNotInForeground, "the app is not in the foreground"};
    }
    return std::nullopt;
}

void SdkCore::show_full_screen(const std::shared_ptr<FullScreenAd>& ad, RewardCallback on_reward) {
    auto error = show_error(*ad);
    // Injected errors are consulted only once the real checks pass, so a show that would fail
    // anyway uses up no rule.
    if (!error) error = injected(InjectedOperation::Show, ad->ad_unit_id(), ad->format());
    // A refusal here leaves the ad's state alone, so a ready ad hit by an injected error can be
    // shown again.
    if (error) {
        deliver([ad, e = *error] {
            if (!ad->destroyed_) fire(ad->on_failed_to_show, e);
        });
        return;
    }
    // Claimed before the deferred present() runs: a second show of this ad then fails as already
    // shown, and another ad finds the presenting slot taken.
    ad->state_ = FullScreenAd::State::Presenting;
    presenting_ = ad;
    reward_ = std::move(on_reward);
    deliver([this, ad] { present(ad); });
}

void SdkCore::present(const std::shared_ptr<FullScreenAd>& ad) {
    presenting_.reset();
    std::optional<AdError> error;
    // The ad may have been destroyed or the app paused between the show call and this delivery, so
    // both are checked again. Failing here spends the ad, unlike a refusal in show_full_screen().
    if (ad->destroyed_) {
        error = AdError{AdErrorCode::AdDestroyed, "the ad was destroyed before it came up"};
    } else if (world_->app_paused()) {
        error = AdError{AdErrorCode::AppNotInForeground, "the app went to the background"};
    }
    if (error) {
        ad->state_ = FullScreenAd::State::Done;
        reward_ = nullptr;
        if (!ad->destroyed_) fire(ad->on_failed_to_show, *error);
        return;
    }
    ad->state_ = FullScreenAd::State::Showing;
    showing_ = ad;
    shown_at_ = now_;
    // The cap counts from the moment the ad comes up, so failed shows do not start it.
    last_shown_[ad->ad_unit_id()] = now_;
    impressions.push_back({ad->format(), ad->ad_unit_id(), now_});
    world_->set_app_paused(true);
    if (!ad->destroyed_) fire(ad->on_opened);
    // Checked again because the on_opened handler may have destroyed the ad.
    if (!ad->destroyed_) fire(ad->on_impression);
}

bool SdkCore::close_full_screen() {
    if (!showing_) return false;
    const std::shared_ptr<FullScreenAd> ad = std::move(showing_);
    showing_.reset();
    ad->state_ = FullScreenAd::State::Done;
    // Time on screen decides the reward, whoever closes the ad: with reward_after at 2.0, closing
    // at 1.5 seconds grants nothing.
    const bool earned = now_ - shown_at_ >= config_.full_screen.reward_after - kEpsilon;
    RewardCallback reward = std::move(reward_);
    reward_ = nullptr;
    world_->set_app_paused(false);
    if (reward && earned) {
        // Posted ahead of on_closed. The reward is copied now, so later config changes do not
        // alter it.
        deliver([ad, reward, granted = config_.reward_for(ad->ad_unit_id())] {
            if (!ad->destroyed_) reward(granted);
        });
    }
    deliver([ad] {
        if (!ad->destroyed_) fire(ad->on_closed);
    });
    return true;
}

std::optional<FullScreenInfo> SdkCore::full_screen_info() const {
    if (!showing_) return std::nullopt;
    FullScreenInfo info;
    info.format = showing_->format();
    info.ad_unit_id = showing_->ad_unit_id();
    info.seconds_shown = now_ - shown_at_;
    if (config_.full_screen.auto_close_after > 0) {
        info.seconds_left =
            std::max(0.0, config_.full_screen.auto_close_after - info.seconds_shown);
    }
    return info;
}

// --- banners

std::vector<BannerInfo> SdkCore::visible_banners() const {
    std::vector<BannerInfo> out;
    for (const auto& weak : banners_) {
        const auto view = weak.lock();
        // Banners are held weakly, so entries whose view is gone are skipped here rather than
        // removed.
        if (!view || view->is_destroyed() || !view->is_visible() || !view->is_loaded()) continue;
        const auto size = view->size().resolve(screen);
        out.push_back({view->ad_unit_id(), view->position(), view->size().name(), size.width_dp,
                       size.height_dp});
    }
    return out;
}

// --- consent

ConsentStatus SdkCore::consent_status() {
    if (!consent_) {
        const int stored = world_->prefs().get_int(kConsentKey, 0);
        // Refused serves as the highest valid value; a stored number outside the range reads as
        // Unknown.
        consent_ = stored >= 0 && stored <= static_cast<int>(ConsentStatus::Refused)
                       ? static_cast<ConsentStatus>(stored)
                       : ConsentStatus::Unknown;
    }
    return *consent_;
}

void SdkCore::set_consent_status(ConsentStatus status) {
    consent_ = status;
    world_->prefs().set_int(kConsentKey, static_cast<int>(status));
}

void SdkCore::update_consent(ConsentCallback on_updated) {
    ++traffic.consent_updates;
    const bool offline = config_.offline;
    auto error = offline ? std::optional<FormError>(FormError{
                               AdErrorCode::NetworkError,
                               "the consent server cannot be reached: the network is offline"})
                         : injected(InjectedOperation::ConsentUpdate, {}, std::nullopt);
    after(config_.consent.latency, [this, error, cb = std::move(on_updated)] {
        if (!error) {
            // Read when the answer arrives, not when it was requested, so a choice made in between
            // is kept. On an error the stored status stays as it was.
            const ConsentStatus stored = consent_status();
            const bool answered =
                stored == ConsentStatus::Obtained || stored == ConsentStatus::Refused;
            // Where consent is not required, an earlier answer is overwritten, so a later update
            // that requires consent asks again.
            set_consent_status(!config_.consent.required ? ConsentStatus::NotRequired
                               : answered                ? stored
                                                         : ConsentStatus::Required);
        }
        if (cb) cb(error);
    });
}

void SdkCore::show_consent_form_if_required(ConsentCallback on_dismissed) {
    const ConsentStatus status = consent_status();
    if (status == ConsentStatus::Unknown) {
        deliver([cb = std::move(on_dismissed)] {
            if (cb) {
                cb(FormError{AdErrorCode::InvalidRequest,
                             "the consent information was never updated; call update() first"});
            }
        });
        return;
    }
    if (status != ConsentStatus::Required) {
        deliver([cb = std::move(on_dismissed)] {
            if (cb) cb(std::nullopt);
        });
        return;
    }
    if (form_showing_) {
        deliver([cb = std::move(on_dismissed)] {
            if (cb) cb(FormError{AdErrorCode::AnotherAdShowing, "a consent form is already up"});
        });
        return;
    }
    std::optional<FormError> error;
    // Counted before the error checks, so forms that fail to load are included.
    ++traffic.consent_forms;
    if (config_.offline) {
        error = FormError{AdErrorCode::NetworkError,
                          "the consent form cannot be loaded: the network is offline"};
    } else {
        error = injected(InjectedOperation::ConsentForm, {}, std::nullopt);
    }
    if (error) {
        after(config_.consent.latency, [error, cb = std::move(on_dismissed)] {
            if (cb) cb(error);
        });
        return;
    }
    form_showing_ = true;
    form_done_ = std::move(on_dismissed);
    // The token ties the timer to this form. If form 1 is answered by hand and form 2 opens before
    // the first timer fires, that timer carries token 1, sees 2 and does nothing.
    const std::uint64_t token = ++form_token_;
    if (config_.consent.answer_after >= 0) {
        after(config_.consent.answer_after, [this, token] {
            if (form_showing_ && form_token_ == token) answer_consent_form(config_.consent.answer);
        });
    }
}

bool SdkCore::answer_consent_form(ConsentAnswer answer) {
    if (!form_showing_) return false;
    form_showing_ = false;
    // Stored before the callback is posted, so the game reads the new status inside it.
    set_consent_status(answer == ConsentAnswer::Consent ? ConsentStatus::Obtained
                                                        : ConsentStatus::Refused);
    deliver([cb = std::move(form_done_)] {
        if (cb) cb(std::nullopt);
    });
    // A moved-from std::function has an unspecified value, so it is cleared explicitly.
    form_done_ = nullptr;
    return true;
}

}  // namespace ads_sdk::detail
