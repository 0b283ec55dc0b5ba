#pragma once
// The player's records: which levels they finished and their best time in each,
// for the level lists and the result panels. They are kept apart from the saved
// progress, whose keys stay exactly the game's own, in a records file of their own
// beside the save ("records.json" in the save's folder), through the same durable
// store: written as a new file and renamed into place, never over a file the game
// did not make; a damaged records file is moved aside with one line in the log and
// the records start from its last good copy, or empty. A run whose save lives in
// memory only keeps its records in memory too.
//
// A level is named as the game's story names it ("Mode 1 level 3", "Pick-up
// level 10"): the level controllers and the lists agree on that name.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/behaviour.h"

namespace engine {
class PrefsStore;
class World;
}  // namespace engine

class LevelRecords final : public engine::Component {
public:
    static constexpr std::string_view kFileName = "records.json";

    LevelRecords();
    ~LevelRecords() override;

    // The records of `world`'s run, opened beside its save on first use; they live
    // on the persistent root, as long as the world.
    static LevelRecords& of(engine::World& world);

    // The level's best time in seconds; nothing when it was never finished.
    std::optional<float> best_time(std::string_view level) const;
    // A finish of `level` in `seconds`: kept when it is the first or the fastest,
    // and handed to the disk at once. True when it is a new best.
    bool finished(std::string_view level, float seconds);

    // "Mode 1 level 3" for level number 2 of the story's "Mode 1".
    static std::string level_name(std::string_view story, int level_no);
    // "1:05", "12:40": a time as the lists and panels show it (whole seconds).
    static std::string clock(float seconds);

private:
    void open_beside(const engine::PrefsStore& save);

    std::unique_ptr<engine::PrefsStore> store_;
};
