#include "game/common/game_events.h"

#include <utility>
#include <vector>

namespace kit {

namespace {

struct Listener {
    int id;
    GameEventListener fn;
};

std::vector<Listener>& listeners() {
    static std::vector<Listener> all;
    return all;
}

}  // namespace

int listen_to_game_events(GameEventListener listener) {
    static int next_id = 1;
    listeners().push_back({next_id, std::move(listener)});
    return next_id++;
}

void stop_listening(int id) {
    std::erase_if(listeners(), [id](const Listener& l) { return l.id == id; });
}

void game_event(const std::string& line) {
    // A copy: a listener may stop listening while it hears the line.
    const std::vector<Listener> snapshot = listeners();
    for (const Listener& l : snapshot) l.fn(line);
}

}  // namespace kit
