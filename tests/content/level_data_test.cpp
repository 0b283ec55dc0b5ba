/*
 * Checks the level files of two modes through the content loader, from good data to damaged data.
 * The shipped files must load and grow harder from level to level. Edited copies of the first
 * mode's file are then passed as text to parse_mode_layout, which has to refuse each one and name
 * the field. The last test writes such copies to a temporary file and loads it repeatedly, so that
 * a result kept from an earlier load would show.
 */
#include "content/level_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/content_paths.h"

namespace {

// Adds up the straight segments between neighbouring points: three points give two segments.
// Starting at 1 makes an empty or one-point route come out as 0 without computing size() - 1 on an
// unsigned zero.
float route_length(const content::LevelLayout& l) {
    float total = 0;
    for (std::size_t i = 1; i < l.route.size(); ++i) total += distance(l.route[i - 1], l.route[i]);
    return total;
}

// Parses the raw JSON without the content loader, so that a test can edit fields before any
// validation. Each call returns a fresh document, and text that can't be parsed throws.
nlohmann::json shipped() {
    std::string error;
    std::ifstream in(content::default_content_paths().level_file("mode1.json"));
    return nlohmann::json::parse(in);
}

}  // namespace

TEST(LevelData, TheShippedLevelsOfEachModeGrowInLengthAndTraffic) {
    struct Case {
        const char* file;
        // Checks that hold for one mode only, run after the growth checks common to both.
        std::function<void(const content::ModeLayout&)> more;
    };
    const Case cases[] = {
        {"mode1.json",
         [](const content::ModeLayout& m) { EXPECT_EQ(m.levels.back().toll_plazas.size(), 2u); }},
        {"mode2.json",
         [](const content::ModeLayout& m) {
             for (std::size_t i = 0; i < m.levels.size(); ++i) {
                 EXPECT_TRUE(m.levels[i].has_stop) << i;
                 EXPECT_TRUE(m.levels[i].toll_plazas.empty()) << i;
                 // Levels 0, 1 and 2 must have an intro and levels 3 to 9 must not, so an extra
                 // one fails as well as a missing one.
                 EXPECT_EQ(m.levels[i].section.contains("intro"), i < 3) << i;
                 // The index is unsigned: at 0, i - 1 would wrap round to a huge value.
                 if (i > 0) {
                     EXPECT_GE(m.levels[i].checkpoints.size(), m.levels[i - 1].checkpoints.size());
                 }
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        const auto layout =
            content::load_mode_layout(content::default_content_paths().level_file(c.file), error);
        ASSERT_TRUE(layout) << error;
        ASSERT_EQ(layout->levels.size(), 10u);
        for (std::size_t i = 1; i < layout->levels.size(); ++i) {
            // Length must rise strictly, while traffic may stay level between neighbours but not
            // drop.
            EXPECT_GT(route_length(layout->levels[i]), route_length(layout->levels[i - 1])) << i;
            EXPECT_GE(layout->levels[i].traffic.size(), layout->levels[i - 1].traffic.size()) << i;
        }
        c.more(*layout);
    }
}

TEST(LevelData, EveryBrokenFieldIsNamed) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> damage;
        const char* says;
    };
    const std::vector<Case> cases{
        {"version", [](auto& d) { d["version"] = 2; }, "version: must be 1"},
        {"no levels", [](auto& d) { d["levels"] = nlohmann::json::array(); },
         "levels: needs a non-empty list"},
        {"short route",
         [](auto& d) {
             d["levels"][3]["route"] = {{0, 0}};
         },
         "levels[3].route: needs at least 2 points"},
        {"bad pose",
         [](auto& d) {
             d["levels"][0]["start"]["pos"] = {1, 2};
         },
         "levels[0].start.pos: needs [x, y, z]"},
        {"nan", [](auto& d) { d["levels"][1]["stop"]["yaw"] = "x"; },
         "levels[1].stop.yaw: needs a number"},
        {"huge", [](auto& d) { d["levels"][1]["finish"]["pos"][0] = 1e30; },
         "levels[1].finish.pos[0]: needs a finite number"},
        {"no plaza", [](auto& d) { d["levels"][2]["toll_plazas"] = nlohmann::json::array(); },
         "levels[2].toll_plazas: needs at least one"},
        {"flat volume",
         [](auto& d) {
             d["levels"][0]["stop"]["size"] = {1, 0, 1};
         },
         "levels[0].stop.size: must be > 0"},
        {"slow car", [](auto& d) { d["levels"][5]["traffic"][0]["speed"] = 0; },
         "levels[5].traffic[0].speed: must be > 0"},
        {"missing", [](auto& d) { d["levels"][0].erase("finish"); },
         "levels[0]: missing \"finish\""},
        {"road off the ground",
         [](auto& d) {
             // 3950 is 50 m past the 3900 m limit that the message quotes.
             d["levels"][4]["road"][3] = {120, 3950};
         },
         "levels[4].road[3]: leaves the ground: keep every point within 3900 m"},
        {"bus's tail on the grass behind the road",
         [](auto& d) { d["levels"][6]["road"].erase(0); },
         "levels[6].road: starts 0 m behind the bus's start, which leaves the bus on the grass"},
        {"route off the ground",
         [](auto& d) {
             // Goes out on the negative side, so a bound tested only against positive coordinates
             // would miss it.
             d["levels"][0]["route"][0] = {-4100, 0};
         },
         "levels[0].route[0]: leaves the ground"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each row, so that one row's damage can't cause the next row's refusal.
        nlohmann::json doc = shipped();
        c.damage(doc);
        std::string error;
        EXPECT_FALSE(content::parse_mode_layout(doc.dump(), error));
        // Looks for a part of the message, which lets a row give only its start, as the last one
        // does.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    // Text cut off after a comma fails before any field is looked at, so the whole message is
    // compared and names no field.
    EXPECT_FALSE(content::parse_mode_layout("{\"version\": 1,", error));
    EXPECT_EQ(error, "not valid JSON");
}

// A scene reads its level file at every load; a file that changed in between is
// what the next load gets, a damaged one is refused again, never the copy read
// before.
TEST(LevelData, EachLoadGetsTheFileAsItIsNow) {
    // The seed and a local address go into the name to make it unlikely that two runs share a
    // directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("busgame-level-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + std::to_string(reinterpret_cast<std::uintptr_t>(&dir)));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "mode1.json";
    // The temporary stream closes at the end of this statement, so the text is fully on disk
    // before the next read. Opening it also empties the old file.
    const auto write = [&](const nlohmann::json& doc) { std::ofstream(file) << doc.dump(); };
    // Folds both outcomes into one string, the third level's name or the refusal, so each step
    // needs a single comparison.
    const auto read_name = [&]() -> std::string {
        std::string error;
        const auto layout = content::load_mode_layout(file, error);
        return layout ? layout->levels[2].name : "refused: " + error;
    };
    nlohmann::json doc = shipped();
    write(doc);
    EXPECT_EQ(read_name(), "Level 3");
    EXPECT_EQ(read_name(), "Level 3");
    doc["levels"][2]["name"] = "Harbour run";
    write(doc);
    EXPECT_EQ(read_name(), "Harbour run");
    doc["levels"][2]["road"] = nlohmann::json::array();
    write(doc);
    EXPECT_NE(read_name().find("refused: "), std::string::npos);
    // Only the road is put back. The changed name is still in the document, so reading it again
    // shows that the refusal did not stick.
    doc["levels"][2]["road"] = shipped()["levels"][2]["road"];
    write(doc);
    EXPECT_EQ(read_name(), "Harbour run");
    std::filesystem::remove_all(dir);
}
