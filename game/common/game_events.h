#pragma once
// The game's own story, for whoever runs it (the autoplay bot, a test, a
// window's status line): "level event: passenger stop", "level complete: Mode 1
// level 3". It is a channel of its own so that the debug log carries only the
// lines the game itself writes there.

#include <functional>
#include <string>

namespace kit {

using GameEventListener = std::function<void(const std::string& line)>;

// Returns an id for stop_listening().
int listen_to_game_events(GameEventListener listener);
void stop_listening(int id);
// Every listener hears `line`, in the order they started listening.
void game_event(const std::string& line);

}  // namespace kit
