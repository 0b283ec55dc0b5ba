/*
 * Pins down how an Animator stores its bool parameters and its current state: what a read gives
 * after a series of writes, and what outlasts being switched off and on.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/fixture.h"

using engine::Animator;
using engine::Ref;
using engine::Scene;
using engine_test::SceneFixture;

TEST(Animator, BoolsReadWhatWasLastSet) {
    struct Case {
        const char* what;
        // Applied in order, so a repeated name tests overwriting; an empty list tests the false
        // default.
        std::vector<std::pair<const char*, bool>> writes;
        const char* read;
        bool expected;
    };
    const Case cases[] = {
        {"never set", {}, "open", false},
        {"set true", {{"open", true}}, "open", true},
        {"last write wins", {{"open", true}, {"open", false}}, "open", false},
        {"names are independent", {{"open", true}, {"doorclose", false}}, "open", true},
        {"names are case-sensitive", {{"open", true}}, "Open", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so "open" set by one row cannot satisfy the next.
        SceneFixture f;
        Ref<Animator> animator;
        f.load([&](Scene& s) { animator = &s.create("door").add_component<Animator>(); });
        for (const auto& [name, value] : c.writes) animator->set_bool(name, value);
        EXPECT_EQ(animator->get_bool(c.read), c.expected);
    }
}

TEST(Animator, DisablingKeepsTheParameters) {
    SceneFixture f;
    Ref<Animator> animator;
    f.load([&](Scene& s) { animator = &s.create("door").add_component<Animator>(); });
    // True, because an unset name reads false and a wiped parameter would otherwise go unnoticed.
    animator->set_bool("open", true);
    animator->play("Opening");
    animator->set_enabled(false);
    animator->set_enabled(true);
    EXPECT_TRUE(animator->get_bool("open"));
    EXPECT_EQ(animator->current_state(), "Opening");
}
