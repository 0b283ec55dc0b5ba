/*
 * Keeps one best time per level in a preferences store of its own. Callers reach it through of(),
 * which finds the single holder on the persistent root or creates it and opens its store; a
 * LevelRecords constructed any other way has a store that was never opened on a file.
 */
#include "game/services/level_records.h"

#include <cmath>
#include <cstdio>

#include "engine/prefs/prefs_store.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/world.h"

namespace {

constexpr const char* kHolderName = "Level Records";

std::string best_key(std::string_view level) {
    return std::string(level) + " best time";
}

}  // namespace

LevelRecords::LevelRecords() : store_(std::make_unique<engine::PrefsStore>()) {}

LevelRecords::~LevelRecords() = default;

LevelRecords& LevelRecords::of(engine::World& world) {
    // Inactive objects are searched too, so a switched-off holder is reused instead of a second
    // one being created.
    if (engine::Object* holder = world.find_object(kHolderName, /*include_inactive=*/true)) {
        if (auto* records = holder->get_component<LevelRecords>()) return *records;
    }
    engine::Object& holder = world.scenes().persistent().create(kHolderName);
    auto& records = holder.add_component<LevelRecords>();
    records.open_beside(world.prefs());
    return records;
}

void LevelRecords::open_beside(const engine::PrefsStore& save) {
    // A save in memory only (no path, or one the store refused) has no folder of
    // its own to write beside.
    if (save.path().empty() || !save.saving()) return;
    store_->open(save.path().parent_path() / kFileName);
}

std::optional<float> LevelRecords::best_time(std::string_view level) const {
    const std::string key = best_key(level);
    if (!store_->has_key(key)) return std::nullopt;
    return store_->get_float(key);
}

bool LevelRecords::finished(std::string_view level, float seconds) {
    const std::optional<float> best = best_time(level);
    // An equal time is not a new best, so repeating 65 s over 65 s writes nothing and returns
    // false.
    if (best && *best <= seconds) return false;
    store_->set_float(best_key(level), seconds);
    store_->flush();
    return true;
}

std::string LevelRecords::level_name(std::string_view story, int level_no) {
    return std::string(story) + " level " + std::to_string(level_no + 1);
}

std::string LevelRecords::clock(float seconds) {
    // Rounding comes before the split into minutes, so 59.6 s reads "1:00" and not "0:60".
    // Negative times read "0:00", and minutes run on past 59.
    const long whole = std::lround(std::max(0.0f, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}
