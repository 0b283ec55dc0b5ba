/*
 * Checks how a text field limits, mirrors and reports its text. The fixture links the field to a
 * text component on a child object and records two event streams: value changes and finished
 * edits. Code sets text directly through the setters, while the player's typing goes through edit
 * and end_edit, which can be refused.
 */
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/fixture.h"
#include "engine/ui/text.h"

using engine::InputField;
using engine::Scene;
using engine_test::SceneFixture;

namespace {

struct FieldFixture : SceneFixture {
    engine::Object* object = nullptr;
    InputField* field = nullptr;
    engine::Text* shown = nullptr;
    std::vector<std::string> changed;
    std::vector<std::string> ended;
    // The scene must load first, since it fills the pointers the listeners are bound through. The
    // listeners capture this, so the fixture must stay where it was built.
    FieldFixture() {
        load([&](Scene& s) {
            object = &s.create("NameInput");
            field = &object->add_component<InputField>();
            shown = &object->add_child("Text").add_component<engine::Text>();
            field->set_text_component(shown);
        });
        field->on_value_changed.add_listener(
            [this](const std::string& t) { changed.push_back(t); });
        field->on_end_edit.add_listener([this](const std::string& t) { ended.push_back(t); });
    }
};

}  // namespace

// The limit counts code points, not bytes. With a limit of 3, the accented word keeps h, é and l,
// which is four bytes; a byte count would drop the l.
TEST(InputField, CharacterLimitCutsWholeCodePoints) {
    struct Case {
        std::size_t limit;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {0, "Player Name", "Player Name"},  // 0 is no limit
        {3, "hello", "hel"},
        {5, "hello", "hello"},
        {3, "h\xC3\xA9llo", "h\xC3\xA9l"},  // é is two bytes, one character
        {2, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xE6\x97\xA5\xE6\x9C\xAC"},  // three CJK
        {1, "\xF0\x9F\x9A\x8C bus", "\xF0\x9F\x9A\x8C"},  // a four-byte emoji
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FieldFixture f;
        f.field->set_character_limit(c.limit);
        f.field->set_text(c.typed);
        EXPECT_EQ(f.field->text(), c.kept);
        EXPECT_EQ(f.shown->text(), c.kept) << "the text component mirrors the field";
    }
}

// The second "Ali" in the list comes from the limit, not from the repeated set_text: the silent
// "Alina" is cut to three characters, and that cut is a change listeners hear.
TEST(InputField, ListenersHearChangesOnly) {
    FieldFixture f;
    f.field->set_text("Ali");
    f.field->set_text("Ali");
    f.field->set_text_without_notify("Alina");
    f.field->set_character_limit(3);  // cuts "Alina" back to "Ali"
    f.field->set_text("Bo");
    EXPECT_EQ(f.changed, (std::vector<std::string>{"Ali", "Ali", "Bo"}));
    EXPECT_EQ(f.shown->text(), "Bo");
}

// A refused edit returns false and leaves the text empty, and a refused end_edit does not reach
// the listeners. Being interactable is not enough when the object is inactive.
TEST(InputField, OnlyAnEditableFieldTakesThePlayersEdits) {
    struct Case {
        const char* what;
        bool interactable;
        bool active;
        bool editable;
    };
    const Case cases[] = {
        {"editable", true, true, true},
        {"not interactable", false, true, false},
        {"inactive", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldFixture f;
        f.field->set_interactable(c.interactable);
        f.object->set_active(c.active);
        EXPECT_EQ(f.field->edit("Sam"), c.editable);
        EXPECT_EQ(f.field->end_edit(), c.editable);
        EXPECT_EQ(f.field->text(), c.editable ? "Sam" : "");
        EXPECT_EQ(f.ended,
                  c.editable ? std::vector<std::string>{"Sam"} : std::vector<std::string>{});
    }
}
