/*
 * Draws whatever ad or consent form the SDK reports and turns pointer and focus presses into
 * answers for it. The ad state is not kept here: each call looks the SDK up from the world and
 * does nothing when there is none. The list from controls() serves hit testing, focus and button
 * lookup alike, with rects from the same layout functions the drawing uses. A press, whether found
 * in draw() or given to press_control(), only sets `pending_`; a later apply() passes it to the
 * SDK and sets `clicked_` if the SDK took it.
 */
#include "desktop_ads/ad_overlay.h"

#include <imgui.h>

#include <cmath>
#include <string>

#include "ads_sdk/mobile_ads.h"
#include "desktop/font_set.h"
#include "desktop/text_draw.h"
#include "desktop_ads/ad_layout.h"
#include "engine/ui/canvas.h"

namespace desktop_ads {

using desktop::draw_text;
using desktop::FontSet;
using desktop::PointerEdge;
using desktop::PointerFrame;

namespace {

using engine::TextAlignment;

// A Rect is a corner and a size, while ImGui's rectangles take two opposite corners; lo and hi
// convert between them.
ImVec2 lo(const engine::Rect& r) {
    return {r.x, r.y};
}
ImVec2 hi(const engine::Rect& r) {
    return {r.x + r.width, r.y + r.height};
}

const char* format_title(ads_sdk::AdFormat f) {
    switch (f) {
        case ads_sdk::AdFormat::Interstitial:
            return "Interstitial";
        case ads_sdk::AdFormat::Rewarded:
            return "Rewarded";
        case ads_sdk::AdFormat::RewardedInterstitial:
            return "Rewarded interstitial";
        case ads_sdk::AdFormat::AppOpen:
            return "App open";
        case ads_sdk::AdFormat::Banner:
            return "Banner";
    }
    // Reached only by a value that no case above names, so the caller still gets text to draw.
    return "Ad";
}

// The name is a view, so it must refer to text that outlives the list; the string literals in
// controls() do.
struct Control {
    std::string_view name;
    engine::Rect rect;
};

// The overlay's buttons on screen now, topmost first.
std::vector<Control> controls(ads_sdk::MobileAds& sdk, engine::Vec2 window) {
    // A full-screen ad hides the consent form's buttons: with both up, only the close button is
    // listed. It is listed during the countdown too, and close_full_screen() decides in apply()
    // whether the press counts.
    if (sdk.full_screen_ad()) return {{"@ad-close", full_screen_layout(window).close}};
    if (sdk.consent_form_showing()) {
        const ConsentLayout c = consent_layout(window);
        return {{"@consent-accept", c.accept}, {"@consent-refuse", c.refuse}};
    }
    return {};
}

// `px` is the text size in window pixels; the caller must make `r` large enough for it.
void badge(ImDrawList* dl, const FontSet& fonts, engine::Rect r, float px) {
    dl->AddRectFilled(lo(r), hi(r), IM_COL32(250, 190, 30, 255), 3);
    draw_text(dl, fonts, "Test Ad", px, r, TextAlignment::Center, IM_COL32(20, 20, 20, 255));
}

void draw_banners(ImDrawList* dl, const FontSet& fonts, const ads_sdk::MobileAds& sdk,
                  engine::Vec2 window, float s) {
    for (const ads_sdk::BannerInfo& b : sdk.visible_banners()) {
        const engine::Rect r = banner_rect(b, window);
        dl->AddRectFilled(lo(r), hi(r), IM_COL32(255, 255, 255, 255));
        dl->AddRect(lo(r), hi(r), IM_COL32(40, 40, 40, 255), 0, 0, 2);
        // The text follows the banner's height, but stays at or under 22 scaled pixels and never
        // drops below 10. With s = 1, a banner 87.5 high gives min(29.75, 22) = 22, and one 20
        // high gives 6.8, raised to 10.
        const float px = std::max(10.0f, std::min(r.height * 0.34f, 22 * s));
        badge(dl, fonts, {r.x + 6, r.y + 6, px * 4.2f, px * 1.3f}, px * 0.8f);
        const std::string line =
            "Test banner " + std::to_string(b.width_dp) + "x" + std::to_string(b.height_dp);
        // The box starts 4.6 text sizes in and ends 0.2 short of the right edge, so the line is
        // centred in the room beside the badge and not in the whole banner.
        draw_text(dl, fonts, line, px, {r.x + px * 4.6f, r.y, r.width - px * 4.8f, r.height},
                  TextAlignment::Center, IM_COL32(30, 30, 30, 255));
    }
}

void draw_full_screen(ImDrawList* dl, const FontSet& fonts, const ads_sdk::FullScreenInfo& info,
                      engine::Vec2 window, engine::Vec2 pointer_at, float s) {
    const ads_sdk::FullScreenInfo* ad = &info;
    const FullScreenLayout l = full_screen_layout(window);
    // The backdrop fills the whole window and is not quite opaque (215 of 255), so the game stays
    // faintly visible around the card.
    dl->AddRectFilled(ImVec2(0, 0), ImVec2(window.x, window.y), IM_COL32(0, 0, 0, 215));
    dl->AddRectFilled(lo(l.card), hi(l.card), IM_COL32(245, 246, 250, 255), 14 * s);
    badge(dl, fonts, {l.card.x + 24 * s, l.card.y + 24 * s, 150 * s, 44 * s}, 26 * s);
    const float cx = l.card.x, cw = l.card.width;
    draw_text(dl, fonts, "Test Ad", 72 * s, {cx, l.card.y + l.card.height * 0.2f, cw, 90 * s},
              TextAlignment::Center, IM_COL32(20, 30, 60, 255));
    draw_text(dl, fonts, format_title(ad->format), 36 * s,
              {cx, l.card.y + l.card.height * 0.2f + 100 * s, cw, 50 * s}, TextAlignment::Center,
              IM_COL32(60, 70, 90, 255));
    draw_text(dl, fonts, ad->ad_unit_id, 22 * s,
              {cx, l.card.y + l.card.height * 0.2f + 160 * s, cw, 30 * s}, TextAlignment::Center,
              IM_COL32(110, 110, 120, 255));
    // Rounded up, so 4.2 seconds left reads "Closes in 5 s" and 0.3 still reads 1. An empty
    // `seconds_left` means there is no countdown to show, and the text asks for the close instead.
    const std::string countdown =
        ad->seconds_left
            ? "Closes in " + std::to_string(static_cast<int>(std::ceil(*ad->seconds_left))) + " s"
            : std::string("Close the ad to go back to the game");
    draw_text(dl, fonts, countdown, 30 * s, {cx, l.card.y + l.card.height - 90 * s, cw, 50 * s},
              TextAlignment::Center, IM_COL32(40, 40, 50, 255));
    // The highlight tests the button's rect, as the press test in draw() does, so the rect's
    // corners outside the drawn circle react as well.
    const bool hot = l.close.contains(pointer_at);
    dl->AddCircleFilled(ImVec2(l.close.center().x, l.close.center().y), l.close.width / 2,
                        hot ? IM_COL32(70, 70, 80, 255) : IM_COL32(30, 30, 36, 255), 32);
    const engine::Vec2 c = l.close.center();
    // Each stroke reaches 0.2 of the width either side of the centre, which keeps the cross inside
    // the circle of radius 0.5.
    const float arm = l.close.width * 0.2f;
    dl->AddLine(ImVec2(c.x - arm, c.y - arm), ImVec2(c.x + arm, c.y + arm),
                IM_COL32(255, 255, 255, 255), 4 * s);
    dl->AddLine(ImVec2(c.x - arm, c.y + arm), ImVec2(c.x + arm, c.y - arm),
                IM_COL32(255, 255, 255, 255), 4 * s);
}

void draw_consent(ImDrawList* dl, const FontSet& fonts, engine::Vec2 window, float s) {
    const ConsentLayout l = consent_layout(window);
    dl->AddRectFilled(ImVec2(0, 0), ImVec2(window.x, window.y), IM_COL32(0, 0, 0, 170));
    dl->AddRectFilled(lo(l.card), hi(l.card), IM_COL32(250, 250, 252, 255), 14 * s);
    badge(dl, fonts, {l.card.x + 20 * s, l.card.y + 20 * s, 150 * s, 40 * s}, 24 * s);
    draw_text(dl, fonts, "This app asks for your consent to use your data for personalised ads.",
              30 * s,
              {l.card.x + 40 * s, l.card.y + 80 * s, l.card.width - 80 * s, l.card.height * 0.45f},
              TextAlignment::Center, IM_COL32(30, 30, 40, 255));
    // The rects come from the same consent_layout() that controls() uses, so the buttons are
    // pressed exactly where they are drawn. A new choice needs an entry here, in controls() and in
    // answer_of().
    const struct {
        engine::Rect r;
        const char* label;
        ImU32 color;
    } choices[] = {{l.accept, "Consent", IM_COL32(40, 110, 230, 255)},
                   {l.refuse, "Do not consent", IM_COL32(110, 110, 120, 255)}};
    for (const auto& c : choices) {
        dl->AddRectFilled(lo(c.r), hi(c.r), c.color, 10 * s);
        draw_text(dl, fonts, c.label, 28 * s, c.r, TextAlignment::Center,
                  IM_COL32(255, 255, 255, 255));
    }
}

}  // namespace

void AdOverlay::sync(engine::World& world, engine::Vec2 window) {
    ads_sdk::MobileAds* sdk = ads_sdk::MobileAds::of(world);
    if (!sdk) return;
    const ads_sdk::ScreenSize want = screen_in_dp(window);
    const ads_sdk::ScreenSize have = sdk->screen();
    // The SDK's screen is set only when a side differs, so calling this repeatedly with an
    // unchanged window does not set it again.
    if (want.width_dp != have.width_dp || want.height_dp != have.height_dp) sdk->set_screen(want);
}

bool AdOverlay::covers(engine::World& world, engine::Vec2 window, engine::Vec2 point) {
    ads_sdk::MobileAds* sdk = ads_sdk::MobileAds::of(world);
    if (!sdk) return false;
    // Either of these claims the whole window, so `point` does not matter and a press beside the
    // card is kept from the game's UI too.
    if (sdk->full_screen_ad() || sdk->consent_form_showing()) return true;
    for (const ads_sdk::BannerInfo& b : sdk->visible_banners()) {
        if (banner_rect(b, window).contains(point)) return true;
    }
    return false;
}

std::optional<engine::Vec2> AdOverlay::button_centre(engine::World& world, engine::Vec2 window,
                                                     std::string_view name) {
    ads_sdk::MobileAds* sdk = ads_sdk::MobileAds::of(world);
    if (!sdk) return std::nullopt;
    // Searches only the buttons listed now, so "@consent-accept" has no centre while a full-screen
    // ad is up.
    for (const Control& c : controls(*sdk, window)) {
        if (c.name == name) return c.rect.center();
    }
    return std::nullopt;
}

// The names must match those in controls() letter for letter. A button listed there but unknown
// here gives None, and pressing it does nothing.
AdOverlay::Answer AdOverlay::answer_of(std::string_view name) {
    if (name == "@ad-close") return Answer::Close;
    if (name == "@consent-accept") return Answer::Accept;
    if (name == "@consent-refuse") return Answer::Refuse;
    return Answer::None;
}

std::vector<desktop::OverlayControl> AdOverlay::focus_controls(engine::World& world,
                                                               engine::Vec2 window) {
    ads_sdk::MobileAds* sdk = ads_sdk::MobileAds::of(world);
    std::vector<desktop::OverlayControl> out;
    if (!sdk) return out;
    // The order of controls() is kept, and each name is copied into a string of its own.
    for (const Control& c : controls(*sdk, window)) out.push_back({std::string(c.name), c.rect});
    return out;
}

bool AdOverlay::press_control(engine::World& world, std::string_view name) {
    ads_sdk::MobileAds* sdk = ads_sdk::MobileAds::of(world);
    const Answer answer = answer_of(name);
    if (!sdk || answer == Answer::None) return false;
    // The ad or form must be up at the moment of the press. Otherwise the result is false and an
    // answer already pending is left as it was.
    const bool shown =
        answer == Answer::Close ? sdk->full_screen_ad().has_value() : sdk->consent_form_showing();
    if (shown) pending_ = answer;
    return shown;
}

void AdOverlay::draw(engine::World& world, engine::Vec2 window, const PointerFrame& pointer) {
    ads_sdk::MobileAds* sdk = ads_sdk::MobileAds::of(world);
    // Until open() has given the fonts, nothing is drawn and the pointer's edges are not looked at
    // either.
    if (!sdk || !fonts_) return;
    const float s = engine::Canvas::scale_for(window);
    // ImGui renders the foreground list after its windows, which puts the ads on top of them.
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const std::vector<Control> buttons = controls(*sdk, window);
    const auto under = [&](engine::Vec2 p) {
        for (const Control& c : buttons) {
            if (c.rect.contains(p)) return answer_of(c.name);
        }
        return Answer::None;
    };
    // Edges are taken in order, so a press and release within one frame still make a click.
    // `pressed_` is a member because the release may come in a later frame.
    for (const PointerEdge& e : pointer.edges) {
        if (e.press) {
            pressed_ = under(e.at);
        } else {
            // The release must land on the button that was pressed: pressing Consent and letting
            // go over the other choice, or outside both, answers nothing.
            if (pressed_ != Answer::None && under(e.at) == pressed_) pending_ = pressed_;
            pressed_ = Answer::None;
        }
    }
    draw_banners(dl, *fonts_, *sdk, window, s);
    // Comes after the banners so that it covers them, and puts the ad before the form in the same
    // order as controls().
    if (const auto ad = sdk->full_screen_ad()) {
        draw_full_screen(dl, *fonts_, *ad, window, pointer.position, s);
    } else if (sdk->consent_form_showing()) {
        draw_consent(dl, *fonts_, window, s);
    }
}

bool AdOverlay::holds_pause(engine::World& world) const {
    const ads_sdk::MobileAds* sdk = ads_sdk::MobileAds::of(world);
    // The consent form does not hold the pause, although covers() lets it take every press.
    return sdk && sdk->full_screen_ad();
}

void AdOverlay::apply(engine::World& world) {
    // Cleared on every call, so a click is reported only until the next apply().
    clicked_ = {};
    const Answer answer = pending_;
    // Taken out before the checks below, so an answer is tried once: if the SDK is gone or
    // declines it, it is dropped and not retried.
    pending_ = Answer::None;
    ads_sdk::MobileAds* sdk = ads_sdk::MobileAds::of(world);
    if (!sdk || answer == Answer::None) return;
    switch (answer) {
        case Answer::Close:
            if (sdk->close_full_screen()) clicked_ = "@ad-close";
            break;
        case Answer::Accept:
            if (sdk->answer_consent_form(ads_sdk::ConsentAnswer::Consent))
                clicked_ = "@consent-accept";
            break;
        case Answer::Refuse:
            if (sdk->answer_consent_form(ads_sdk::ConsentAnswer::Refuse))
                clicked_ = "@consent-refuse";
            break;
        case Answer::None:
            break;
    }
}

}  // namespace desktop_ads
