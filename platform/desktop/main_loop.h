#pragma once
// Who drives the frames of an open front end. On the desktop the program does,
// in a loop, and run_frames() returns when the run ends. In the browser the page
// does (platform/web/main_loop.cpp): a frame is a timer's callback, the call
// never returns, and the end of the run is said in the log instead; its links
// open in a new tab of the browser.

#include "desktop/frontend.h"

namespace engine {
class World;
}

namespace desktop {

// Plays frames until the run ends, then closes the front end; its exit code.
int run_frames(Frontend& frontend, engine::World& world, const BeforeFrame& before_frame);

}  // namespace desktop
