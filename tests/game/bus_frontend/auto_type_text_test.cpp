// The typewriter: one character per pause from activation, stopped by
// deactivation and held by a frozen game time.

#include "game/bus_frontend/auto_type_text.h"

#include "frontend_fixture.h"

using frontend_test::FrontendFixture;
using frontend_test::kBefore;
using frontend_test::kFrame;

namespace {

// Holds the fixture and a one-object scene together. The raw pointers refer to components of that
// scene, so they are good only while "First" is loaded and the struct is alive.
struct Typed {
    FrontendFixture f;
    engine::Text* text = nullptr;
    AutoTypeText* typer = nullptr;

    // Uses load rather than start, so no frame runs between activation and the first check, and a
    // test's clock counts from activation. The music flag is set inside the builder, before the
    // scene goes live.
    explicit Typed(const std::string& words, bool music = true) {
        f.load("First", [&](engine::Scene& s) {
            engine::Object& o = s.create("Message");
            text = &o.add_component<engine::Text>(words);
            typer = &o.add_component<AutoTypeText>();
            typer->music = music;
        });
    }
    const std::string& shown() const { return text->text(); }
};

TEST(AutoTypeText, TypesACharacterAtOnceAndOneMoreEachPause) {
    Typed t("Drive");
    EXPECT_EQ(t.shown(), "D");
    // Times count from activation. With D shown at 0, the fifth letter comes after four pauses of
    // 0.2 s, at 0.8; the row at 5.0 shows that nothing is added afterwards.
    const struct {
        double at;
        const char* shown;
    } steps[] = {{0.2 - kBefore, "D"},    {0.2, "Dr"},    {0.4, "Dri"},
                 {0.8 - kBefore, "Driv"}, {0.8, "Drive"}, {5.0, "Drive"}};
    double now = 0;
    for (const auto& s : steps) {
        // run_for takes a duration, so the absolute time of each row is turned into the gap since
        // the previous one.
        t.f.world.run_for(s.at - now);
        now = s.at;
        EXPECT_EQ(t.shown(), s.shown) << "at " << s.at;
    }
    EXPECT_EQ(t.typer->word, "Drive");
    EXPECT_EQ(t.typer->running_sequences(), 0u);
}

TEST(AutoTypeText, EmptyTextOrTypingSwitchedOffLeavesTheWidgetEmpty) {
    for (const auto& [words, music] : {std::pair{"", true}, std::pair{"Hello", false}}) {
        SCOPED_TRACE(words);
        Typed t(words, music);
        EXPECT_EQ(t.typer->running_sequences(), 0u);
        t.f.world.run_for(2.0);
        EXPECT_EQ(t.shown(), "");
    }
}

TEST(AutoTypeText, DeactivationStopsTypingAndTheNextActivationRetypesWhatWasShown) {
    Typed t("Welcome");
    // W at 0, e at 0.2, l at 0.4; the extra half frame puts the check clearly past the third step.
    t.f.world.run_for(0.4 + kBefore);
    ASSERT_EQ(t.shown(), "Wel");
    t.text->object().set_active(false);
    t.f.world.run_for(2.0);
    EXPECT_EQ(t.shown(), "Wel");

    // The word is read again from the widget, which holds only "Wel" by now, so "come" is never
    // typed.
    t.text->object().set_active(true);
    EXPECT_EQ(t.shown(), "W");
    t.f.world.run_for(2.0);
    EXPECT_EQ(t.shown(), "Wel");
    EXPECT_EQ(t.typer->word, "Wel");
}

TEST(AutoTypeText, FrozenTimeHoldsTypingAfterTheFirstCharacter) {
    FrontendFixture f;
    engine::Text* text = nullptr;
    // Frozen before the load, so the first character has to appear without any game time passing.
    f.world.time().set_time_scale(0.0f);
    f.load("First", [&text](engine::Scene& s) {
        engine::Object& o = s.create("Message");
        text = &o.add_component<engine::Text>("Stop");
        o.add_component<AutoTypeText>();
    });
    f.world.run_for(3.0);
    EXPECT_EQ(text->text(), "S");
    f.world.time().set_time_scale(1.0f);
    f.world.run_for(0.2 + kBefore);
    EXPECT_EQ(text->text(), "St");
}

TEST(AutoTypeText, TypesWholeCharactersOfUtf8Text) {
    Typed t("Ça va");
    // The first letter takes two bytes in UTF-8, so stepping by bytes would show half a character
    // here.
    EXPECT_EQ(t.shown(), "Ç");
    t.f.world.run_for(0.2 + kBefore);
    EXPECT_EQ(t.shown(), "Ça");
}

}  // namespace
