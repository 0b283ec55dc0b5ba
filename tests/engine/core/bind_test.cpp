/*
 * Checks engine::bind, which turns a component and one of its methods into a listener for UI
 * events. Compile-time checks fix which method signatures fit which events. The run-time test then
 * fires a button and a slider while the handler lives and again after it is destroyed, with a
 * shared journal showing which methods ran.
 */
#include "engine/bind.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "fixture.h"

using engine::Button;
using engine::Scene;
using engine::Slider;
using engine_test::SceneFixture;

namespace {

// The handler writes into a journal that outlives it, so a call after its
// destruction would show (or, under ASan, fail the run).
class Handler : public engine::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    void Next() { journal->push_back("Next"); }
    void Open_Link(const std::string& url) { journal->push_back("open " + url); }
    void LevelSelect(int level) { journal->push_back("level " + std::to_string(level)); }
    void MusicControl() { journal->push_back("music"); }
    void set_volume(float v) { journal->push_back("volume " + std::to_string(v)); }
    // Const and returning a value, so binding it shows that neither stops a method from being a
    // listener. The result is dropped.
    int count() const {
        journal->push_back("const");
        return 1;
    }
};

// A listener that would call the method with the wrong values does not compile.
template <class Event, class Method, class... Bound>
constexpr bool fits =
    std::is_constructible_v<Event,
                            decltype(engine::bind(std::declval<Handler&>(), std::declval<Method>(),
                                                  std::declval<Bound>()...))>;
// A click event supplies no value, so a method that needs a string fits it only when the string is
// bound beforehand.
static_assert(!fits<std::function<void()>, decltype(&Handler::Open_Link)>);
static_assert(fits<std::function<void(const std::string&)>, decltype(&Handler::Open_Link)>);
static_assert(!fits<std::function<void()>, decltype(&Handler::set_volume)>);
// An event's value may be left unused: MusicControl takes nothing, and in the next check the bound
// int fills LevelSelect's parameter while the float is dropped.
static_assert(fits<std::function<void(float)>, decltype(&Handler::MusicControl)>);
static_assert(fits<std::function<void(float)>, decltype(&Handler::LevelSelect), int>);

}  // namespace

TEST(Bind, ListenersReachTheComponentWhileItLivesAndDoNothingOnceItIsGone) {
    // Declared before the fixture and so destroyed after it, which keeps the handler's pointer
    // valid for as long as the world exists.
    std::vector<std::string> journal;
    SceneFixture f;
    Button* button = nullptr;
    Slider* slider = nullptr;
    engine::Ref<Handler> handler;
    f.load([&](Scene& s) {
        engine::Object& ui = s.create("ui");
        button = &ui.add_child("Next").add_component<Button>();
        slider = &ui.add_child("Music").add_component<Slider>();
        Handler& h = s.create("level").add_component<Handler>();
        h.journal = &journal;
        handler = &h;
        button->on_click.add_listener(engine::bind(h, &Handler::Next));
        // This text is given to add_listener and not to bind, so the event knows it and returns it
        // from arguments(). The text bound two lines below is hidden inside the listener and does
        // not show up there.
        button->on_click.add_listener(engine::bind(handler, &Handler::Open_Link), "https://a.b/c");
        button->on_click.add_listener(engine::bind(h, &Handler::LevelSelect, 3));
        button->on_click.add_listener(engine::bind(h, &Handler::Open_Link, "bound text"));
        button->on_click.add_listener(engine::bind(h, &Handler::count));
        slider->on_value_changed.add_listener(engine::bind(h, &Handler::set_volume));
        slider->on_value_changed.add_listener(engine::bind(h, &Handler::MusicControl));
    });
    ASSERT_TRUE(button->click());
    slider->set_value(0.5f);
    // Listeners run in the order they were added, so reordering the registrations above changes
    // this list.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Next", "open https://a.b/c", "level 3", "open bound text",
                                        "const", "volume 0.500000", "music"}));
    EXPECT_EQ(button->on_click.arguments(), (std::vector<std::string>{"https://a.b/c"}));

    handler->object().destroy();
    // Destruction waits for the end of a frame, so without this step the handler would still be
    // alive and the checks below would fail.
    f.world.step(0.1);
    ASSERT_FALSE(handler);
    journal.clear();
    engine::LogCapture log;
    EXPECT_TRUE(button->click()) << "the button itself is still there and clickable";
    slider->set_value(0.25f);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.entries().empty()) << "a gone handler is not an error";
}
