#pragma once
// Sounds made in code, chosen by the clip's name, as the game ships no audio
// files. Each sound is a pure function of the clip time, so a voice that plays
// faster (a higher pitch) simply walks through it faster, and the engine's note
// rises with its pitch.
//
// Names are matched by the first keyword they contain, case-insensitively, in
// this order: engine / motor / idle / rpm -> engine loop; horn / honk -> horn;
// click / button / tap -> click; beep / indicator / blink / tick / alert ->
// beep; menu / title / main -> menu music; music / bgm / theme / song / game /
// level / drive -> game music; anything else -> a soft chime.
//
// Levels stay well inside -1..1 (peaks about 0.6), envelopes start and end at
// zero, and the looping sounds repeat seamlessly.

#include <string_view>

namespace desktop {

enum class ClipKind { Engine, Horn, Click, Beep, MenuMusic, GameMusic, Chime };

ClipKind classify_clip(std::string_view clip_name);
std::string_view clip_kind_name(ClipKind kind);

// One sample at clip time `t` seconds. `length` is the clip's length (0 when
// unknown) and shapes the one-shot sounds' release and a looping beep's period.
float synth_sample(ClipKind kind, double t, double length, bool loop);

}  // namespace desktop
