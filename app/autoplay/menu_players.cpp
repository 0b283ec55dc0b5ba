#include "app/autoplay/menu_players.h"

#include <charconv>

#include "engine/ui/text.h"
#include "engine/ui/widget_lookup.h"
#include "game/bus_frontend/garage.h"
#include "game/services/saved_keys.h"

namespace autoplay {

namespace {

constexpr const char* kPlayerName = "Autoplay Driver";

// The number on a price label ("3000"), or -1 for "Owned" and other words.
int price_shown(Context& ctx) {
    auto* label = engine::find_widget<engine::Text>(ctx.world, "Garage Price");
    if (!label) return -1;
    int value = -1;
    const std::string& t = label->text();
    const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
    return r.ec == std::errc{} ? value : -1;
}

}  // namespace

void PrivacyPlayer::enter(Context&) {
    tasks_.clear();
    // A returning player never sees the notice: the scene moves on by itself.
    tasks_.press_if_shown("Privacy Accept");
}

void PrivacyPlayer::tick(Context& ctx) {
    if (!tasks_.tick(ctx)) ctx.bot.give_up();
}

bool MenuPlayer::plays(const std::string& scene_name) const {
    return scene_name == "Main" || scene_name == "MainMenuScene" ||
           scene_name == "ModeSelectionBus" || scene_name == "Modes_Selection";
}

void MenuPlayer::enter(Context&) {
    tasks_.clear();
    planned_ = false;
}

void MenuPlayer::plan_profile() {
    tasks_.press("Profile");
    tasks_.press("Choose Avatar");
    tasks_.press("Avatar 3");
    tasks_.press_if_shown("Avatar Chooser Close");
    tasks_.press("Choose Flag");
    tasks_.press("Flag 5");
    tasks_.press_if_shown("Flag Chooser Close");
    tasks_.press_if_shown("Profile Close");
    // A look at the settings and the exit question, and the way back from each.
    tasks_.press("Settings");
    tasks_.wait_until_shown("Settings Panel");
    tasks_.press("Settings Back");
    tasks_.press("Exit");
    tasks_.wait_until_shown("Exit Panel");
    tasks_.press("Exit No");
    journey_.profile_done = true;
}

void MenuPlayer::plan_garage_look() {
    // "Play" opens the garage; a look at two other buses and back to the one owned.
    tasks_.press("Play");
    tasks_.wait_until_shown("Garage Panel");
    // The garage opens on the bus chosen last when it is owned (bus 0 stays bus
    // 0); the walks below start from the first.
    if (Garage::_index != 0) {
        tasks_.call([this](Context&) {
            for (int k = Garage::_index; k % kGarageBuses != 0; ++k) tasks_.press("Garage Next");
        });
    }
    if (!journey_.garage_seen) {
        tasks_.press("Garage Next");
        tasks_.press("Garage Next");
        tasks_.press("Garage Previous");
        tasks_.press("Garage Previous");
        journey_.garage_seen = true;
    }
}

// The garage lists its buses by price, so walking it from the first one, the
// first bus whose price the balance covers is the cheapest one it allows.
void MenuPlayer::plan_buy_cheapest(Context&) {
    plan_next_offer(1);
}

void MenuPlayer::plan_next_offer(int bus) {
    if (bus >= kGarageBuses) {
        tasks_.call([this](Context& c) {
            c.bot.note("bot: no bus the balance allows; playing on with one owned");
            journey_.no_bus_to_buy();
        });
        // The walk ended on a bus not owned, which cannot be selected.
        plan_back_to_an_owned_bus(kGarageBuses);
        return;
    }
    tasks_.press("Garage Next");
    tasks_.call([this, bus](Context& c) {
        const int price = price_shown(c);
        const int cash = SavedKeys::TotalCash.get(c.world.prefs());
        if (price > 0 && price <= cash) {
            c.bot.note("bot: buying bus " + std::to_string(bus + 1) + " for " +
                       std::to_string(price) + " of " + std::to_string(cash) + " cash");
            tasks_.press("Garage Buy");
            tasks_.press("Bus Bought OK");
            journey_.bus_bought();
        } else {
            plan_next_offer(bus + 1);
        }
    });
}

// Back through the list, so the dearest bus owned is the one played; the
// first bus is always owned.
void MenuPlayer::plan_back_to_an_owned_bus(int steps_left) {
    tasks_.call([this, steps_left](Context& c) {
        const engine::Button* select = engine::find_button(c.world, "Garage Select");
        if ((select && select->clickable()) || steps_left <= 0) return;
        tasks_.press("Garage Previous");
        plan_back_to_an_owned_bus(steps_left - 1);
    });
}

void MenuPlayer::plan_level_pick() {
    tasks_.press("Garage Select");  // on to the mode selection, through an interstitial
}

void MenuPlayer::plan_mode_selection(Context& ctx) {
    if (journey_.phase() == Journey::Phase::Done) {
        ctx.bot.finish();
        return;
    }
    tasks_.wait_until_shown("Mode Selection Panel");
    if (journey_.phase() == Journey::Phase::ExtraMode) {
        // The extra mode's list hands over to its levels by itself, 6.5 s on.
        tasks_.press("Extra Mode");
        tasks_.wait_until_shown("Extra Mode List");
        tasks_.press("Extra Level 1");
        ctx.bot.note("bot: picking the extra mode's level 1");
        return;
    }
    const int level = journey_.next_level();
    const std::string mode = "Mode " + std::to_string(journey_.mode());
    tasks_.press(mode);
    tasks_.wait_until_shown(mode + " List");
    tasks_.press(mode + " Level " + std::to_string(level + 1));
    ctx.bot.note("bot: picking " + mode + " level " + std::to_string(level + 1));
}

void MenuPlayer::plan_home(Context& ctx) {
    const std::string scene = ctx.world.scenes().active_name();
    if (scene == "ModeSelectionBus" || scene == "Modes_Selection") {
        plan_mode_selection(ctx);
        return;
    }
    if (journey_.phase() == Journey::Phase::Done) {
        ctx.bot.finish();
        return;
    }
    // A new player is asked for a name first; a returning one goes straight on.
    if (ctx.visible("First Run Panel")) {
        tasks_.type("First Run Name Field", kPlayerName);
        tasks_.press("First Run Save");
        plan_profile();
    }
    plan_garage_look();
    if (journey_.phase() == Journey::Phase::BuyBus) plan_buy_cheapest(ctx);
    // Each walk of the garage starts at its first bus: Mode 2 is played with the
    // dearest one owned, as the last Mode 1 level was, and the bus campaign is left
    // for the second one with it selected.
    if (journey_.phase() == Journey::Phase::Mode2 || journey_.phase() == Journey::Phase::Mode3 ||
        journey_.phase() == Journey::Phase::ExtraMode) {
        for (int k = 1; k < kGarageBuses; ++k) tasks_.press("Garage Next");
        plan_back_to_an_owned_bus(kGarageBuses);
    }
    plan_level_pick();
}

void MenuPlayer::tick(Context& ctx) {
    if (!planned_) {
        // The menu builds its panels in its first frames; plan once it shows one.
        if (!ctx.visible("Home Panel") && !ctx.visible("First Run Panel") &&
            !ctx.visible("Mode Selection Panel")) {
            return;
        }
        planned_ = true;
        plan_home(ctx);
    }
    if (!tasks_.tick(ctx)) ctx.bot.give_up();
}

void SecondMenuPlayer::enter(Context&) {
    tasks_.clear();
    planned_ = false;
}

void SecondMenuPlayer::plan_list_level(Context& ctx, const std::string& list) {
    const std::string level = std::to_string(journey_.next_level() + 1);
    tasks_.press("Play");
    tasks_.press(list + " Mode");
    tasks_.wait_until_shown(list + " List");
    tasks_.press(list + " Level " + level);
    ctx.bot.note("bot: picking " + list + " level " + level);
}

void SecondMenuPlayer::plan(Context& ctx) {
    switch (journey_.phase()) {
        case Journey::Phase::SchoolBus:
            plan_list_level(ctx, "School Bus");
            return;
        case Journey::Phase::PickUpAll:
            plan_list_level(ctx, "Pick-up");
            return;
        case Journey::Phase::Done:
            ctx.bot.finish();
            return;
        default:
            break;
    }
    if (journey_.phase() == Journey::Phase::SecondCampaign) {
        tasks_.press("Settings");
        tasks_.wait_until_shown("Settings Panel");
        tasks_.press("Steering Wheel");
        tasks_.press("Settings Back");
        tasks_.press("Play");
        tasks_.wait_until_shown("Mode Selection Panel");
        tasks_.press("Pick-up Mode");
        tasks_.wait_until_shown("Pick-up List");
        tasks_.press("Pick-up Back");
        tasks_.press("School Bus Mode");
        tasks_.wait_until_shown("School Bus List");
        // Unlocked by the extra mode's first level: the two lists share their keys.
        tasks_.press("School Bus Level 2");
        ctx.bot.note("bot: picking the school-bus list's level 2");
        return;
    }
    if (journey_.phase() == Journey::Phase::PickUp) {
        tasks_.press("Play");
        tasks_.press("Pick-up Mode");
        tasks_.wait_until_shown("Pick-up List");
        const std::string level = std::to_string(Journey::kPickUpLevel + 1);
        // Open without a pick-up level played: the Mode 1 levels wrote its key.
        tasks_.press("Pick-up Level " + level);
        ctx.bot.note("bot: picking the pick-up list's level " + level);
        return;
    }
    // Back to the bus campaign, through the pick-up list's way out.
    tasks_.press("Play");
    tasks_.press("Pick-up Mode");
    tasks_.wait_until_shown("Pick-up List");
    if (journey_.phase() == Journey::Phase::LeaveSecond) {
        tasks_.call([this](Context&) { journey_.left_second_campaign(); });
    }
    tasks_.press("Bus Campaign");
}

void SecondMenuPlayer::tick(Context& ctx) {
    if (!planned_) {
        if (!ctx.visible("Main Panel")) return;
        planned_ = true;
        plan(ctx);
    }
    if (!tasks_.tick(ctx)) ctx.bot.give_up();
}

}  // namespace autoplay
