// The traffic-rule levels' own fields: the shipped file teaches what its levels
// say, and a level that could not be judged as it stands is refused by name.

#include "content/mode3_layout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "content/content_paths.h"

namespace {

// Reads the shipped level file, runs it through the two parsing stages and checks what comes out.
// One test reads the levels as shipped and looks for the tags, props and finish each needs. The
// other damages one spot in a fresh copy per case and expects a refusal whose text names the spot.
// Both go through parse(), which chains the stages and hands back the error of whichever one
// refused.
nlohmann::json shipped() {
    std::ifstream in(content::default_content_paths().level_file("mode3.json"));
    return nlohmann::json::parse(in);
}

// The document goes back to text first, because the first stage takes a string. If that stage
// refuses, the second is not run, so the error left in the caller's string is the first stage's
// own.
std::optional<std::vector<content::Mode3Level>> parse(const nlohmann::json& doc,
                                                      std::string& error) {
    const auto layout = content::parse_mode_layout(doc.dump(), error);
    if (!layout) return std::nullopt;
    return content::parse_mode3_levels(*layout, error);
}

// A set drops repeats and order, so the checks built on it ask whether a tag occurs in a level,
// not how often or where.
std::set<std::string> tags_of(const content::Mode3Level& l) {
    std::set<std::string> out;
    for (const auto& v : l.volumes) out.insert(v.tag);
    return out;
}

}  // namespace

TEST(Mode3Layout, TheShippedLevelsTeachTheirRules) {
    std::string error;
    const auto levels = parse(shipped(), error);
    ASSERT_TRUE(levels) << error;
    // An assertion that stops the test, because the lines below index levels 0 to 4 directly and
    // would read past the end of a shorter list.
    ASSERT_EQ(levels->size(), 10u);
    for (std::size_t n = 0; n < levels->size(); ++n) {
        const content::Mode3Level& l = (*levels)[n];
        SCOPED_TRACE(n);
        EXPECT_FALSE(l.rule_checks().empty());
        // Level 4 has its own finish tag, and the tag's spelling is part of the data: the level
        // tests find the volume by this exact string.
        EXPECT_EQ(l.finish_tag, n == 4 ? "FinisL5" : "Finish");
        EXPECT_GT(l.rule.size(), 40u);  // a sentence a player can follow
    }
    const auto& l = *levels;
    EXPECT_TRUE(tags_of(l[0]).count("Rule_Chek") && tags_of(l[0]).count("trig_alret"));
    EXPECT_TRUE(tags_of(l[1]).count("Rule_ChekL2") && tags_of(l[1]).count("trig_alretLeft"));
    for (std::size_t n : {2u, 3u}) {
        EXPECT_TRUE(tags_of(l[n]).count("signal") && tags_of(l[n]).count("rulechek3")) << n;
        EXPECT_TRUE(l[n].signal && l[n].go_sign) << n;
    }
    EXPECT_TRUE(tags_of(l[3]).count("manwalkL4") && tags_of(l[3]).count("trig_alretL4"));
    // Level 4 judges all four rules of its summary.
    for (const char* tag : {"Rule_Chek", "Rule_ChekL2", "signal", "rulechek5", "manwalkL4",
                            "triger_L5", "rule_Chek_L5Final"}) {
        EXPECT_TRUE(tags_of(l[4]).count(tag)) << tag;
    }
    EXPECT_EQ(l[4].pedestrians.size(), 2u);
    // One level with a "fail" volume is enough, so the results are gathered over the whole loop
    // and checked once after it.
    bool fatal = false;
    for (const auto& level : l) fatal = fatal || tags_of(level).count("fail");
    EXPECT_TRUE(fatal) << "no level has a stretch where leaving the road fails";
}

TEST(Mode3Layout, ALevelThatCouldNotBeJudgedIsRefusedByName) {
    using nlohmann::json;
    // `damage` edits a copy in place. `says` is a fragment looked for inside the error, so it may
    // stop before the message does, but it carries the path of the refused field.
    struct Case {
        const char* what;
        std::function<void(json&)> damage;
        const char* says;
    };
    // The spelled-out return type matters: without it the lambda would return a copy, and the
    // edits below would never reach the document.
    const auto volumes = [](json& d, int n) -> json& {
        return d["levels"][n]["section"]["volumes"];
    };
    const std::vector<Case> cases{
        {"no section", [](json& d) { d["levels"][1].erase("section"); },
         "levels[1].section: missing \"rule\""},
        {"unknown tag", [&](json& d) { volumes(d, 0)[0]["tag"] = "Rule_Check"; },
         "levels[0].section.volumes[0].tag: \"Rule_Check\" is no tag"},
        {"no rule check before the finish",
         [&](json& d) {
             json& v = volumes(d, 1);
             v.erase(v.begin() + 1);  // the left-turn check
         },
         "levels[1].section.volumes: needs a rule check before the finish"},
        {"out of driving order",
         [&](json& d) {
             json& v = volumes(d, 0);
             // Once swapped, the volume that belongs first sits second, so the refusal points at
             // index 1 rather than 0.
             std::swap(v[0], v[1]);
         },
         "levels[0].section.volumes[1]: is not in driving order"},
        {"signal check without its signal",
         [&](json& d) {
             json& v = volumes(d, 2);
             // Erasing index 1 moves the check that stood at index 2 down one place, which is why
             // the expected error names volumes[1].
             v.erase(v.begin() + 1);  // "signal"
         },
         "levels[2].section.volumes[1]: a signal check needs a \"signal\" volume"},
        {"signal without its post", [](json& d) { d["levels"][3]["section"].erase("signal"); },
         "levels[3].section.signal: a level with a \"signal\" volume needs its post"},
        {"level 4's signal check elsewhere",
         [&](json& d) { volumes(d, 2)[2]["tag"] = "rulechek5"; },
         "levels[2].section.volumes[2]: \"rulechek5\" reads the signal of level 5 only"},
        {"pedestrians missing", [](json& d) { d["levels"][3]["section"]["pedestrians"].erase(0); },
         "levels[3].section.pedestrians: \"manwalkL4\" starts two pedestrians"},
        {"finish tag", [](json& d) { d["levels"][0]["section"]["finish_tag"] = "End"; },
         "levels[0].section.finish_tag: must be"},
        // At the mouth of the junction, 2 m into the bend, a check lies across the
        // road straight ahead too: a bus driving straight on would be judged.
        {"right-turn check where straight on crosses it",
         [&](json& d) {
             json& check = volumes(d, 0)[1];
             check["pos"] = {402.67, 1.5, 211.99};
             check["yaw"] = 5.0;
         },
         "levels[0].section.volumes[1]: the \"Rule_Chek\" check lies on the road straight "
         "ahead of its turn"},
        {"left-turn check where straight on crosses it",
         [&](json& d) {
             // Mirrors the right-turn case about x = 402.5: 0.17 m to the other side, the same z,
             // and the yaw with its sign turned.
             json& check = volumes(d, 1)[1];
             check["pos"] = {402.33, 1.5, 211.99};
             check["yaw"] = -5.0;
         },
         "levels[1].section.volumes[1]: the \"Rule_ChekL2\" check lies on the road straight "
         "ahead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read afresh for each case, so that one case's damage cannot cause the refusal the next
        // one expects.
        json doc = shipped();
        c.damage(doc);
        std::string error;
        EXPECT_FALSE(parse(doc, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}
