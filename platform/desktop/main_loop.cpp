/*
 * Drives the front end with a blocking loop, reading the exit code after close().
 */
#include "desktop/main_loop.h"

namespace desktop {

int run_frames(Frontend& frontend, engine::World& /*world*/, const BeforeFrame& before_frame) {
    while (frontend.frame(before_frame)) {
    }
    frontend.close();
    return frontend.exit_code();
}

}  // namespace desktop
