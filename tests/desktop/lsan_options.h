#pragma once
// Support for LeakSanitizer in the window tests (see lsan_options.cpp).

namespace desktop_test {

// Call while a window is open: keeps the graphics libraries loaded until exit.
void keep_loaded_libraries();

}  // namespace desktop_test
