// The pick-up levels' own sections (gameplay2.json), checked against Player_2's
// tables: the committed file reads whole, every stop numbered as the table
// numbers it, and each way a hand edit can break it is refused naming the field.

#include "content/terrain_sections.h"

#include <gtest/gtest.h>

#include "spoiled_level_file.h"

namespace {

using content_test::Spoiled;
namespace ts = content::terrain_scene;

TEST(TerrainSections, TheCommittedFileGivesTenLevelsWithEveryStopOfTheTableInItsLevel) {
    std::string error;
    const auto layout = content::load_mode_layout(
        content::default_content_paths().level_file("gameplay2.json"), error);
    ASSERT_TRUE(layout) << error;
    const auto levels = ts::read_levels(*layout);
    // Stops the test on a wrong count, since the levels are read by number further down.
    ASSERT_EQ(levels.size(), ts::kTerrainLevels);
    ASSERT_TRUE(levels.front().intro);
    std::vector<int> numbered;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        for (const ts::Stop& s : levels[i].stops) {
            EXPECT_EQ(s.row->level, static_cast<int>(i)) << s.row->tag;
            // Compares addresses, not contents: a stop's row must be the table's own entry at the
            // stop's index, so an equal copy would fail.
            EXPECT_EQ(&Player_2::kStops[static_cast<std::size_t>(s.index)], s.row);
            numbered.push_back(s.index);
        }
    }
    // Once sorted, the indices must read 0, 1, 2 and so on. A stop listed twice or left out breaks
    // the run: 0, 1, 1, 3 fails at position 2. If the last ones were missing the run would still
    // be unbroken, so the count is compared as well.
    std::sort(numbered.begin(), numbered.end());
    for (std::size_t k = 0; k < numbered.size(); ++k) EXPECT_EQ(numbered[k], static_cast<int>(k));
    EXPECT_EQ(numbered.size(), Player_2::kStops.size());
    // "1level" boards; "2level" lets its passengers off.
    EXPECT_TRUE(levels[0].stops.front().boards());
    EXPECT_FALSE(levels[1].stops.front().boards());
}

TEST(TerrainSections, ABadLevelFileNamesItsFault) {
    // Each row holds a label, an edit that spoils the file in one way, and text expected in the
    // refusal. Some rows give just a part of the message, so that text should stay specific enough
    // to tell one fault from another. Levels are numbered from 0 in the messages, as in the file's
    // array.
    content_test::expect_each_refused(
        "gameplay2.json",
        {
            {"nine levels", [](nlohmann::json& d) { d["levels"].erase(9); },
             "the pick-up levels are ten, as their stops' table has them; the file has 9"},
            {"unknown tag",
             [](nlohmann::json& d) { d["levels"][0]["section"]["stops"][0]["tag"] = "0level"; },
             "levels[0].section.stops[0].tag: \"0level\" is no stop of the levels"},
            {"another level's stop",
             [](nlohmann::json& d) { d["levels"][0]["section"]["stops"][0]["tag"] = "2level"; },
             "is a stop of level 1, not of this one"},
            {"no stops",
             [](nlohmann::json& d) {
                 // The list is emptied, not removed, so the refusal is about the number of stops
                 // and not about a missing field.
                 d["levels"][5]["section"]["stops"] = nlohmann::json::array();
             },
             "levels[5].section.stops: a level needs at least one stop"},
            {"a stop missing",
             [](nlohmann::json& d) { d["levels"][2]["section"]["stops"].erase(1); },
             "the stop \"3leveld\" must be in exactly one level"},
            {"unknown cut-scene",
             [](nlohmann::json& d) { d["levels"][3]["section"]["cutscenes"][0]["tag"] = "film"; },
             "levels[3].section.cutscenes[0].tag: \"film\" is no cut-scene"},
            {"a cut-scene twice",
             [](nlohmann::json& d) {
                 // "animation" is a known tag that another level already uses. It therefore passes
                 // the check for unknown tags and reaches the one for duplicates.
                 d["levels"][3]["section"]["cutscenes"][0]["tag"] = "animation";
             },
             "the cut-scene \"animation\" must be in exactly one level"},
            {"no arrows", [](nlohmann::json& d) { d["levels"][8]["section"].erase("arrows"); },
             "levels[8].section.arrows is missing"},
            {"one passenger",
             [](nlohmann::json& d) {
                 d["levels"][1]["section"]["stops"][0]["passengers"].erase(1);
             },
             "levels[1].section.stops[0].passengers: needs the stop's two passengers"},
            {"a flat hill", [](nlohmann::json& d) { d["levels"][4]["section"]["hills"][0][3] = 0; },
             "levels[4].section.hills[0]: radius and height must be > 0"},
            {"a tree in the air",
             [](nlohmann::json& d) {
                 // Three numbers, as for a point with a height, where a tree takes its place on
                 // the ground alone.
                 d["levels"][4]["section"]["trees"][0] = {1, 2, 3};
             },
             "levels[4].section.trees[0]: needs [x, z]"},
            {"no intro", [](nlohmann::json& d) { d["levels"][0]["section"].erase("intro"); },
             "levels[0].section.intro is missing"},
            {"an unknown look",
             [](nlohmann::json& d) { d["levels"][6]["section"]["stops"][0]["look"] = "castle"; },
             "levels[6].section.stops[0].look: must be shelter"},
        },
        [](const content::ModeLayout& layout) { ts::read_levels(layout); });
}

}  // namespace
