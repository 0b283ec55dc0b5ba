// The main menu's player profile: the avatar, flag and name on the home panel,
// the profile panel (Panels 7), the first-run panel (8) and the avatar and flag
// choosers (9, 10).

#include <algorithm>
#include <array>
#include <string>

#include "content/scene_kit.h"
#include "content/scenes/main_scene_parts.h"
#include "content/shapes/pictures.h"
#include "engine/bind.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"
#include "game/bus_frontend/auto_type_text.h"
#include "game/bus_frontend/field_shows_stored_name.h"
#include "game/bus_frontend/prifiler_zz.h"
#include "game/services/saved_keys.h"

namespace content::main_menu {

namespace {

using engine::Color;
using engine::Object;

constexpr std::size_t kNameLimit = 16;
constexpr const char* kWelcome = "Welcome, driver! What should we call you?";

// Pictures by index: the avatars' and flags' names in the sprite library.
using PictureName = std::string (*)(int);

// The stored choice when it is one the menu has, else the first: the home panel
// starts with the player's own avatar and flag rather than whatever was first.
int stored_choice(engine::World& world, const SavedKey<int>& key, int count) {
    const int v = key.get(world.prefs());
    return v >= 0 && v < count ? v : 0;
}

// `count` pictures at one spot, one of them shown.
void pictures(Object& parent, kit::ObjectArray& into, const std::string& prefix, int count,
              PictureName picture, const Place& place, int shown) {
    for (int i = 0; i < count; ++i) {
        Object& p = panel(parent, prefix + " " + std::to_string(i + 1), place, Color::white());
        p.get_component<engine::Image>()->set_sprite(picture(i));
        p.set_active(i == shown);
        into.emplace_back(&p);
    }
}

engine::InputField& name_field(Object& parent, const std::string& name, const Place& place) {
    Object& box = panel(parent, name, place, {1, 1, 1, 0.92f});
    auto& field = box.add_component<engine::InputField>();
    field.set_character_limit(kNameLimit);
    field.set_placeholder("Your name");
    field.set_text_component(&text(box, name + " Text", "", Place::fill(), 28, palette::dark_text));
    return field;
}

// The chosen picture's mark: a frame round the button's edge, over nothing of the
// picture, so a flag or a face keeps its own colours when chosen.
Object& selection_frame(Object& button, const std::string& name) {
    constexpr float kEdge = 7;
    constexpr Color kMark{0.2f, 0.85f, 0.35f, 1};
    Object& frame = button.add_child(name);
    auto& rect = frame.add_component<engine::UiRect>();
    rect.set_anchors({0, 0}, {1, 1});
    rect.set_size_delta({0, 0});
    const struct {
        const char* side;
        Place place;
    } edges[] = {{"Top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kEdge}}},
                 {"Bottom", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kEdge}}},
                 {"Left", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {kEdge, 0}}},
                 {"Right", {{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {kEdge, 0}}}};
    for (const auto& e : edges) panel(frame, name + " " + e.side, e.place, kMark);
    return frame;
}

// A chooser: one button per choice, its picture on it, with a selection frame over it.
template <std::size_t N>
Object& chooser(Object& ui, MianBus& m, const std::string& title, const std::string& prefix,
                PictureName picture, kit::ObjectArray& frames,
                const std::array<void (MianBus::*)(), N>& choose, void (MianBus::*mark)(),
                void (MianBus::*close)()) {
    const Modal dialog = modal(ui, prefix + " Chooser", Place::centre(900, 520, 0, 60));
    Object& p = dialog.card;
    text(p, prefix + " Chooser Title", title, Place::top(800, 60, 20), 36);
    const int per_row = N > 6 ? 6 : static_cast<int>(N);
    for (std::size_t i = 0; i < N; ++i) {
        const std::string name = prefix + " " + std::to_string(i + 1);
        const int col = static_cast<int>(i) % per_row;
        const int row = static_cast<int>(i) / per_row;
        const float dx = (static_cast<float>(col) - (static_cast<float>(per_row) - 1) / 2) * 130.0f;
        const float dy = -50.0f + 140.0f * static_cast<float>(row);
        auto& b = button(p, name, "", Place::centre(110, 110, dx, dy), engine::bind(m, choose[i]),
                         {0.85f, 0.87f, 0.92f, 1});
        b.on_click.add_listener(engine::bind(m, mark));
        Object& face = panel(b.object(), name + " Picture", Place::centre(96, 96), Color::white());
        face.get_component<engine::Image>()->set_sprite(picture(static_cast<int>(i)));
        Object& frame = selection_frame(b.object(), name + " Frame");
        frame.set_active(false);
        frames.emplace_back(&frame);
    }
    button(p, prefix + " Chooser Close", "Done", Place::bottom(200, 60, 24),
           engine::bind(m, close));
    dialog.backdrop.set_active(false);
    return dialog.backdrop;
}

}  // namespace

engine::Text& build_home_profile(Object& home, MianBus& m) {
    Object& block = panel(home, "Home Profile", Place::top_left(360, 150, 30, kBelowBanner));
    engine::World& world = home.world();
    pictures(block, m.Img_Avtar, "Home Avatar", MianBus::kAvatars, avatar_picture,
             Place::top_left(90, 90, 12, 12),
             stored_choice(world, SavedKeys::avtr, MianBus::kAvatars));
    pictures(block, m.Img_Flag_main, "Home Flag", MianBus::kFlags, flag_picture,
             Place::top_left(60, 40, 114, 12),
             stored_choice(world, SavedKeys::flag, MianBus::kFlags));
    return text(block, "Home Player Name", "Player Name", Place::top_left(230, 44, 114, 64), 26);
}

void build_profile_panels(Object& ui, MianBus& m, Object& home, engine::Text& home_name) {
    engine::World& world = ui.world();

    // [7] the profile: the avatar, the flag and a new name.
    const Modal profile_dialog = modal(ui, "Profile Panel", Place::centre(900, 540, 0, 60));
    Object& profile = profile_dialog.backdrop;
    Object& card = profile_dialog.card;
    text(card, "Profile Title", "Your profile", Place::top(800, 60, 12), 40);
    pictures(card, m.Img_Avtar_profiler, "Profile Avatar", MianBus::kAvatars, avatar_picture,
             Place::centre(150, 150, -250, -60),
             stored_choice(world, SavedKeys::avtr, MianBus::kAvatars));
    pictures(card, m.img_Flags_Profiler, "Profile Flag", MianBus::kFlags, flag_picture,
             Place::centre(120, 80, -250, 90),
             stored_choice(world, SavedKeys::flag, MianBus::kFlags));
    button(card, "Choose Avatar", "Change avatar", Place::centre(260, 60, 120, -100),
           engine::bind(m, &MianBus::Avtr_panel_tru))
        .on_click.add_listener(engine::bind(m, &MianBus::Select_Box_Tru));
    button(card, "Choose Flag", "Change flag", Place::centre(260, 60, 120, -20),
           engine::bind(m, &MianBus::Flag_panel_tru))
        .on_click.add_listener(engine::bind(m, &MianBus::Select_Box_Tru_Falgs));
    engine::InputField& field =
        name_field(card, "Profile Name Field", Place::centre(300, 60, 60, 80));
    profile.add_component<FieldShowsStoredName>().field = &field;
    auto& save = button(card, "Profile Save", "Save", Place::centre(140, 60, 300, 80), nullptr);
    save.set_interactable(false);  // until the editor sees a name
    // The name editor sits on the home panel, whose name label it keeps up to date
    // while the home or this panel is open.
    prifiler_zz& editor = home.add_component<prifiler_zz>();
    editor.inputtext = field.text_component();
    editor.loadname = &home_name;
    editor.Btn_Save_Main = &save.object();
    save.on_click.add_listener(engine::bind(editor, &prifiler_zz::setname));
    save.on_click.add_listener(engine::bind(m, &MianBus::Click_Sound));
    button(card, "Profile Close", "Close", Place::bottom(200, 60, 24), hides(profile),
           palette::button_blue);
    profile.set_active(false);

    // [8] the first run: a name before anything else. Shown until a name is saved.
    Object& first = panel(ui, "First Run Panel", Place::fill(), palette::cover);
    text(first, "First Run Welcome", kWelcome, Place::top(1000, 70, 140), 40)
        .object()
        .add_component<AutoTypeText>()
        .letterPause = 0.05f;
    engine::Text& current =
        text(first, "First Run Current Name", "Player Name", Place::centre(600, 50, 0, -40), 28);
    engine::InputField& first_field =
        name_field(first, "First Run Name Field", Place::centre(420, 64, 0, 40));
    auto& first_save = main_action(
        button(first, "First Run Save", "Start driving", Place::centre(320, 72, 0, 140), nullptr));
    first_save.set_interactable(false);
    prifiler_zz& first_editor = first.add_component<prifiler_zz>();
    first_editor.inputtext = first_field.text_component();
    first_editor.loadname = &current;
    first_editor.Btn_Save_Main = &first_save.object();
    first_save.on_click.add_listener(engine::bind(first_editor, &prifiler_zz::setname));
    first_save.on_click.add_listener(engine::bind(m, &MianBus::Click_Sound));
    first_save.on_click.add_listener(hides(first));

    // [9], [10] the choosers; a choice is marked at once and shows on the home and
    // profile pictures while the chooser is open.
    Object& avatars = chooser<MianBus::kAvatars>(
        ui, m, "Choose your avatar", "Avatar", avatar_picture, m.Avtr_select_Box,
        {&MianBus::avtr1, &MianBus::avtr2, &MianBus::avtr3, &MianBus::avtr4, &MianBus::avtr5,
         &MianBus::avtr6},
        &MianBus::Select_Box_Tru, &MianBus::Avtr_panel_Fal);
    Object& flags = chooser<MianBus::kFlags>(
        ui, m, "Choose your flag", "Flag", flag_picture, m.Flag_select_Box,
        {&MianBus::flag1, &MianBus::flag2, &MianBus::flag3, &MianBus::flag4, &MianBus::flag5,
         &MianBus::flag6, &MianBus::falgr7, &MianBus::flag8, &MianBus::falg9, &MianBus::flag10,
         &MianBus::flag11, &MianBus::flag12},
        &MianBus::Select_Box_Tru_Falgs, &MianBus::Falg_panel_Fal);

    for (Object* p : {&profile, &first, &avatars, &flags}) m.Panels.emplace_back(p);
}

}  // namespace content::main_menu
