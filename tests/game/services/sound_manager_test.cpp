// The persistent music player and the horn buttons.

#include "game/services/sound_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/game_fixture.h"
#include "game/services/audio.h"
#include "game/services/audiomanger.h"

using engine::AudioClip;
using engine::AudioSource;
using game_test::GameFixture;

namespace {

// Each field of the manager gets a clip object of its own, so comparing clips shows which field an
// operation took.
struct Clips {
    SoundManager::Clip menu = AudioClip::make("menu", 30);
    SoundManager::Clip beep = AudioClip::make("beep", 1);
    SoundManager::Clip engine = AudioClip::make("engine", 2);
    SoundManager::Clip game = AudioClip::make("game", 60);
    SoundManager::Clip game1 = AudioClip::make("game1", 60);
    SoundManager::Clip menuSound = AudioClip::make("menuSound", 45);
};

// A manager as the scene builds it: music source on its object, effect source on
// its first child.
SoundManager& build_sound_manager(engine::Scene& s, const Clips& clips,
                                  const std::string& name = "SoundManager") {
    auto& o = s.create(name);
    // Both sources exist before the manager is added, so they are there whenever it looks for
    // them.
    o.add_component<AudioSource>();
    o.add_child("Effects").add_component<AudioSource>();
    auto& m = o.add_component<SoundManager>();
    m.menu = clips.menu;
    m.beep = clips.beep;
    m.engine = clips.engine;
    m.game = clips.game;
    m.game1 = clips.game1;
    m.menuSound = clips.menuSound;
    return m;
}

}  // namespace

TEST(SoundManager, TheFirstManagerIsTheInstanceAndEveryManagerSurvivesLoads) {
    GameFixture f;
    Clips clips;
    // A Ref outlives the builder that fills it and tests false once its object is gone, which is
    // how the checks below notice a manager lost to a load.
    engine::Ref<SoundManager> first;
    f.load("First", [&](engine::Scene& s) { first = &build_sound_manager(s, clips); });
    ASSERT_TRUE(first);
    EXPECT_EQ(SoundManager::Instance, first);

    engine::Ref<SoundManager> second;
    f.load("Second", [&](engine::Scene& s) { second = &build_sound_manager(s, clips, "Dup"); });
    // This load replaces the scene that built the second manager, so only an object that persists
    // across loads is still there afterwards. The name First is reused, but this builder creates
    // nothing.
    f.load("First", [](engine::Scene&) {});
    ASSERT_TRUE(second) << "a later manager lives on";
    EXPECT_TRUE(first);
    EXPECT_EQ(SoundManager::Instance, first);
}

TEST(SoundManager, EachOperationSetsItsClipOnItsSourceAndPlaysOrStops) {
    // Made once, outside the loop: the table and every manager built from it share these clips, so
    // the comparison at the end of a case holds.
    Clips clips;
    enum class Src { Music, Effect };
    const struct {
        const char* name;
        void (SoundManager::*op)();
        Src source;
        SoundManager::Clip clip;  // null: the clip the source already held
        bool playing;
    } cases[] = {
        {"PlaymenuSound", &SoundManager::PlaymenuSound, Src::Music, clips.menuSound, true},
        {"PlaymenuSoundoff", &SoundManager::PlaymenuSoundoff, Src::Music, clips.menuSound, false},
        {"PlayMenuMusic", &SoundManager::PlayMenuMusic, Src::Music, clips.menu, true},
        {"PlayGameMusic", &SoundManager::PlayGameMusic, Src::Music, clips.game, true},
        {"PlayGameMusicoff", &SoundManager::PlayGameMusicoff, Src::Music, clips.game, false},
        {"PlayGameMusic1", &SoundManager::PlayGameMusic1, Src::Music, clips.game1, true},
        {"PlayGameMusic1off", &SoundManager::PlayGameMusic1off, Src::Music, clips.game1, false},
        {"PlayChristmasMusic", &SoundManager::PlayChristmasMusic, Src::Music, nullptr, true},
        {"PlayClickSound", &SoundManager::PlayClickSound, Src::Music, nullptr, true},
        {"StopMusic", &SoundManager::StopMusic, Src::Music, nullptr, false},
        {"PlayEngineStartSound", &SoundManager::PlayEngineStartSound, Src::Effect, clips.engine,
         true},
        {"PlayBeepSound", &SoundManager::PlayBeepSound, Src::Effect, clips.beep, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps play counts at zero and makes Instance the manager
        // built for that case.
        GameFixture f;
        f.load("First", [&](engine::Scene& s) { build_sound_manager(s, clips); });
        SoundManager& m = *SoundManager::Instance;
        AudioSource& source = c.source == Src::Music ? m.music_source() : m.effect_source();
        AudioSource& other = c.source == Src::Music ? m.effect_source() : m.music_source();
        // A clip that belongs to no field of the manager. An operation that picks no clip must
        // leave it in place; one that does must replace it.
        const auto held = AudioClip::make("held", 10);
        source.set_clip(held);
        // The source starts in the opposite state to the expected one, so the operation itself has
        // to bring about the change: a stop finds something playing, a play finds silence.
        if (!c.playing) source.play();

        (m.*c.op)();
        EXPECT_EQ(source.clip(), c.clip ? c.clip : held);
        EXPECT_EQ(source.is_playing(), c.playing);
        EXPECT_EQ(other.play_count(), 0u) << "the other source is left alone";
    }
}

// A second call while the clip is already playing must rewind it instead of letting it run on: the
// position goes from 3 s back to 0.
TEST(SoundManager, PlaymenuSoundRestartsTheMenuSoundFromTheBeginning) {
    GameFixture f;
    Clips clips;
    f.load("First", [&](engine::Scene& s) { build_sound_manager(s, clips); });
    SoundManager& m = *SoundManager::Instance;
    m.PlaymenuSound();
    f.world.run_for(3.0);
    EXPECT_NEAR(m.music_source().playback_position(), 3.0, 1e-6);
    m.PlaymenuSound();
    EXPECT_EQ(m.music_source().playback_position(), 0.0);
    // Two counted plays show that the second call started playback again and did not merely move
    // the position.
    EXPECT_EQ(m.music_source().play_count(), 2u);
    EXPECT_TRUE(m.music_source().is_playing());
}

TEST(SoundManager, TheMusicSourceKeepsClipStateAndVolumeAcrossSceneLoads) {
    GameFixture f;
    Clips clips;
    f.load("First", [&](engine::Scene& s) { build_sound_manager(s, clips); });
    // Leaves the source holding menuSound but stopped, so a load that restarted the music or
    // dropped the clip would show in the checks below.
    SoundManager::Instance->PlaymenuSoundoff();
    SoundManager::Instance->music_source().set_volume(0.0f);  // a level's music slider
    // The new scene has no manager of its own, so whatever Instance finds afterwards came over
    // from the first one.
    f.load("Second", [](engine::Scene&) {});
    // Gives anything that would start the music a little after the load time to do so.
    f.world.run_for(1.0);
    ASSERT_TRUE(SoundManager::Instance);
    const AudioSource& music = SoundManager::Instance->music_source();
    EXPECT_EQ(music.volume(), 0.0f);
    EXPECT_EQ(music.clip(), clips.menuSound);
    EXPECT_FALSE(music.is_playing());
}

// A manager with no sources still loads and becomes the instance; the error comes only when an
// operation needs the source. The text is matched in part, so the rest of the message may change
// freely.
TEST(SoundManager, AManagerWithoutItsSourcesSaysWhatIsMissing) {
    GameFixture f;
    f.load("First", [](engine::Scene& s) { s.create("Bare").add_component<SoundManager>(); });
    try {
        SoundManager::Instance->PlaymenuSound();
        ADD_FAILURE() << "expected an error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("add the music source"), std::string::npos);
    }
}

TEST(HornButtons, PressPlaysAndReleaseStops) {
    GameFixture f;
    engine::Ref<AudioSource> horn_source;
    engine::Ref<audio> horn;
    engine::Ref<audiomanger> button;
    f.load("First", [&](engine::Scene& s) {
        auto& o = s.create("Horn");
        // One source serves both horn components: audio takes it from its own object, while
        // audiomanger is handed it through its Audio field.
        horn_source = &o.add_component<AudioSource>();
        horn = &o.add_component<audio>();
        auto& b = s.create("HornButton").add_component<audiomanger>();
        b.Audio = horn_source;
        button = &b;
        horn_source->set_clip(AudioClip::make("horn", 5));
    });
    // AS is filled in at start, which needs a step of the world, so the horn must not be pressed
    // before this.
    f.world.step(game_test::kFrame);
    EXPECT_EQ(horn->AS, horn_source) << "taken from its own object at start";
    horn->Playhorn();
    EXPECT_TRUE(horn_source->is_playing());
    horn->Stophorn();
    EXPECT_FALSE(horn_source->is_playing());
    button->Horn();
    EXPECT_TRUE(horn_source->is_playing());
    // One play from Playhorn and one from Horn; the stop in between adds nothing to the count.
    EXPECT_EQ(horn_source->play_count(), 2u);
}
