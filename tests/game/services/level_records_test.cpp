#include "game/services/level_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log.h"
#include "engine/prefs/prefs_store.h"
#include "engine/world.h"
#include "support/temp_dir.h"

namespace {

std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// A finish is kept in records.json beside the save and read back by the next run;
// only a faster finish replaces the best; the save's own file carries no record.
TEST(LevelRecords, KeepTheBestTimeInAFileOfTheirOwnBesideTheSave) {
    const test_support::TempDir dir;
    const auto save = dir.path() / "prefs.json";
    {
        engine::World world;
        world.prefs().open(save);
        world.prefs().set_int("TotalCash", 500);
        LevelRecords& records = LevelRecords::of(world);
        EXPECT_EQ(&records, &LevelRecords::of(world)) << "one records store a world";
        EXPECT_FALSE(records.best_time("Mode 1 level 3"));
        EXPECT_TRUE(records.finished("Mode 1 level 3", 95.4f));
        EXPECT_FALSE(records.finished("Mode 1 level 3", 120.0f)) << "slower is no record";
        EXPECT_TRUE(records.finished("Mode 1 level 3", 88.0f));
        EXPECT_TRUE(records.finished("Pick-up level 10", 301.0f));
    }
    ASSERT_TRUE(std::filesystem::is_regular_file(dir.path() / LevelRecords::kFileName));
    EXPECT_EQ(read_all(save).find("best time"), std::string::npos) << read_all(save);
    engine::World again;
    again.prefs().open(save);
    const LevelRecords& records = LevelRecords::of(again);
    EXPECT_FLOAT_EQ(records.best_time("Mode 1 level 3").value_or(-1), 88.0f);
    EXPECT_FLOAT_EQ(records.best_time("Pick-up level 10").value_or(-1), 301.0f);
    EXPECT_FALSE(records.best_time("Mode 1 level 4"));
    EXPECT_EQ(again.prefs().get_int("TotalCash"), 500);
}

// A records file cut short (a crash mid-copy by hand) is moved aside with one
// line, and the records start empty; a file at the name that is no records file
// of the game's is left exactly as it is, and the run keeps its records in memory.
TEST(LevelRecords, ADamagedFileGetsOneLineAndTheRecordsStartEmpty) {
    const test_support::TempDir dir;
    const auto save = dir.path() / "prefs.json";
    const auto file = dir.path() / LevelRecords::kFileName;
    {
        engine::World world;
        world.prefs().open(save);
        LevelRecords::of(world).finished("Mode 2 level 1", 60.0f);
    }
    const std::string whole = read_all(file);
    std::ofstream(file, std::ios::trunc) << whole.substr(0, whole.size() / 2);
    {
        engine::LogCapture log;
        engine::World world;
        world.prefs().open(save);
        EXPECT_FALSE(LevelRecords::of(world).best_time("Mode 2 level 1"));
        int lines = 0;
        for (const auto& e : log.entries())
            lines += e.text.find("records.json") != std::string::npos;
        EXPECT_EQ(lines, 1);
    }
    const std::string foreign = "my own notes, not the game's\n";
    std::ofstream(file, std::ios::trunc) << foreign;
    {
        engine::LogCapture log;
        engine::World world;
        world.prefs().open(save);
        LevelRecords& records = LevelRecords::of(world);
        EXPECT_FALSE(records.best_time("Mode 2 level 1"));
        records.finished("Mode 2 level 1", 50.0f);
        EXPECT_FLOAT_EQ(records.best_time("Mode 2 level 1").value_or(-1), 50.0f);
    }
    EXPECT_EQ(read_all(file), foreign);
}

TEST(LevelRecords, AMemoryOnlySaveKeepsItsRecordsInMemory) {
    engine::World world;  // no save file opened
    LevelRecords& records = LevelRecords::of(world);
    records.finished("Mode 3 level 2", 75.0f);
    EXPECT_FLOAT_EQ(records.best_time("Mode 3 level 2").value_or(-1), 75.0f);
}

TEST(LevelRecords, NameLevelsAsTheStoryDoesAndShowWholeSeconds) {
    EXPECT_EQ(LevelRecords::level_name("Mode 1", 2), "Mode 1 level 3");
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {{0, "0:00"}, {59.4f, "0:59"}, {59.6f, "1:00"}, {754, "12:34"}, {-3, "0:00"}};
    for (const auto& c : cases) EXPECT_EQ(LevelRecords::clock(c.seconds), c.shown) << c.seconds;
}
