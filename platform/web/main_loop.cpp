// The browser's form of desktop/main_loop.h: the page calls a frame 60 times a
// second from a timer. A timer rather than requestAnimationFrame: a page in a
// background tab, or in a headless browser's virtual time, still plays.

#include <emscripten.h>
#include <emscripten/stack.h>

#include <string>

#include "desktop/main_loop.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/world.h"

namespace desktop {

namespace {

struct PageLoop {
    Frontend* frontend = nullptr;
    const BeforeFrame* before_frame = nullptr;
};

void play_one_frame(void* arg) {
    auto* loop = static_cast<PageLoop*>(arg);
    if (loop->frontend->frame(*loop->before_frame)) return;
    loop->frontend->close();
    emscripten_cancel_main_loop();
    engine::log_line("busgame: the run ended, exit " + std::to_string(loop->frontend->exit_code()));
}

// A link opens in a new tab, cut off from the game's page. A pop-up the
// browser blocks is its choice, not a fault of the game.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"  // EM_ASM's $0
bool open_in_new_tab(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
}

// The frames from main() down to here hold the world and the front end, and the
// page's timer calls into them from now on. Leaving main() to the page unwinds
// through the exception handlers' wrappers, and each puts the stack pointer back
// where it was, which would hand those frames' memory to the next call. Once the
// page has taken over, the stack pointer is set below them for good.
void keep_the_callers_frames() {
    EM_ASM(
        {
            const below = $0;
            addOnPostRun(function() { stackRestore(below); });
        },
        emscripten_stack_get_current());
}
#pragma clang diagnostic pop

constexpr int kFramesPerSecond = 60;

}  // namespace

int run_frames(Frontend& frontend, engine::World& world, const BeforeFrame& before_frame) {
    world.app().set_url_launcher(open_in_new_tab);
    keep_the_callers_frames();
    static PageLoop loop;
    loop = {&frontend, &before_frame};
    emscripten_set_main_loop_arg(play_one_frame, &loop, kFramesPerSecond, 1);
    return kExitOk;  // not reached
}

}  // namespace desktop
