/*
 * Builds a level's result from two inputs: frames add driving time, and the game's event lines,
 * matched by their text, add passengers and rule checks. The completion line closes the tally,
 * after which both inputs are ignored, and turns it into a saved record and the panel's text.
 */
#include "game/common/result_figures.h"

#include "engine/time.h"
#include "game/common/game_events.h"
#include "game/common/player_gate.h"
#include "game/services/level_records.h"

namespace kit {

namespace {
constexpr std::string_view kComplete = "level complete: ";
constexpr std::string_view kAboard = "level event: passengers aboard";
constexpr std::string_view kRuleKept = "level event: rule followed";
constexpr std::string_view kRuleBroken = "level event: rule broken";
}  // namespace

void ResultFigures::on_enable() {
    // A listener_ of 0 stands for no registration, so enabling twice keeps one listener.
    if (listener_ == 0)
        listener_ = listen_to_game_events([this](const std::string& l) { hear(l); });
}

void ResultFigures::on_disable() {
    if (listener_ != 0) stop_listening(listener_);
    listener_ = 0;
}

void ResultFigures::on_update() {
    if (!done_ && level && player_has_bus(*level)) seconds_ += time().delta_time();
}

int ResultFigures::boarding_here() const {
    return boarding && level ? boarding(level->level()) : 0;
}

void ResultFigures::hear(const std::string& line) {
    if (done_) return;
    if (line == kAboard) {
        passengers_ += boarding_here();
    } else if (line.starts_with(kRuleKept)) {
        ++rules_kept_;
        ++rules_judged_;
    } else if (line.starts_with(kRuleBroken)) {
        ++rules_judged_;
    } else if (line.starts_with(kComplete)) {
        // What follows the prefix, such as "Mode 1 level 3", is the name the record is kept under.
        complete(line.substr(kComplete.size()));
    }
}

void ResultFigures::complete(const std::string& level_name) {
    done_ = true;
    LevelRecords& records = LevelRecords::of(world());
    // Read before finished() records this run, so the text compares with the earlier best; a first
    // finish has none and shows neither line.
    const std::optional<float> before = records.best_time(level_name);
    const bool best = records.finished(level_name, seconds_);
    std::string text = "Driving time " + LevelRecords::clock(seconds_);
    if (best && before) {
        text += "   New best!";
    } else if (before) {
        text += "   Best " + LevelRecords::clock(*before);
    }
    if (boarding_here() > 0) text += "\nPassengers carried " + std::to_string(passengers_);
    if (judges_rules) {
        // Two rules kept and one broken read "Rules kept 2 of 3".
        text +=
            "\nRules kept " + std::to_string(rules_kept_) + " of " + std::to_string(rules_judged_);
    }
    if (!reward.empty()) text += "\n" + reward;
    if (figures) figures->set_text(text);
}

}  // namespace kit
