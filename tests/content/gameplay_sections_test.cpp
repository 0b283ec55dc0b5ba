// The school-bus levels' own sections (gameplay.json): the committed file reads
// whole, and each way a hand edit can break it is refused naming the field.

#include "content/gameplay_sections.h"

#include <gtest/gtest.h>

#include "spoiled_level_file.h"

namespace {

using content_test::Spoiled;
namespace gs = content::gameplay_scene;

TEST(GameplaySections, TheCommittedFileGivesFiveLevelsEachStopInOne) {
    std::string error;
    // Must outlive the levels read from it: each one keeps a pointer into this layout, compared by
    // address below.
    const auto layout = content::load_mode_layout(
        content::default_content_paths().level_file("gameplay.json"), error);
    ASSERT_TRUE(layout) << error;
    const auto levels = gs::read_levels(*layout);
    // An assertion that stops the test, since front() on an empty vector is undefined.
    ASSERT_EQ(levels.size(), gs::kGameplayLevels);
    EXPECT_TRUE(levels.front().appears_at);
    for (const char* tag : {"mid", "lion", "mid3", "mid4", "mid5"}) {
        // Has to stay a reference. The loop finds the level's index by subtracting levels.data()
        // from its address, so the first element gives 0 and is matched with layout->levels[0]; a
        // copy would lie outside the vector and make the subtraction meaningless.
        const gs::Level& l = gs::level_with_stop(levels, tag);
        EXPECT_EQ(l.stop_tag, tag);
        // Each level points at its own layout, which the builder reads on.
        EXPECT_EQ(l.layout, &layout->levels[static_cast<std::size_t>(&l - levels.data())]);
    }
    // A tag that no level holds throws, so callers get no null or default level to test for.
    EXPECT_THROW(gs::level_with_stop(levels, "mid9"), std::runtime_error);
}

// Each row holds a label, one edit to the parsed file and the text expected in the refusal. The
// last argument is the step that has to refuse: read_levels working on the loaded layout.
TEST(GameplaySections, NamesWhatIsWrongWithALevelsOwnFields) {
    content_test::expect_each_refused(
        "gameplay.json",
        {
            {"four levels", [](nlohmann::json& d) { d["levels"].erase(4); },
             "the Gameplay levels are five, one per introduction; the file has 4"},
            {"no section", [](nlohmann::json& d) { d["levels"][2].erase("section"); },
             "levels[2].section"},
            {"unknown stop",
             [](nlohmann::json& d) { d["levels"][1]["section"]["stop_tag"] = "mid9"; },
             "levels[1].section.stop_tag"},
            {"a stop twice",
             [](nlohmann::json& d) { d["levels"][1]["section"]["stop_tag"] = "mid"; },
             "\"mid\" must be in exactly one level"},
            {"unknown destination",
             [](nlohmann::json& d) { d["levels"][3]["section"]["destination"] = "zoo"; },
             "levels[3].section.destination: must be school, camp, village, farm or park"},
            {"a destination that is no text",
             [](nlohmann::json& d) { d["levels"][3]["section"]["destination"] = 4; },
             "levels[3].section.destination: needs a text"},
            {"bad flight",
             [](nlohmann::json& d) {
                 // Two integers in braces become a JSON array, so the field is present but
                 // malformed.
                 d["levels"][3]["section"]["intro"]["to"] = {1, 2};
             },
             "levels[3].section.intro.to"},
            {"no appearance",
             [](nlohmann::json& d) { d["levels"][0]["section"].erase("appears_at"); },
             "appears_at"},
        },
        [](const content::ModeLayout& layout) { gs::read_levels(layout); });
}

}  // namespace
