// Compiled into every program of the tests that take the keyboard focus or
// move the real pointer (label x11_input): where DUNMERE_XVFB_INPUT names an
// X server (test.sh starts one for these tests alone), the program runs on
// it, whatever DISPLAY says, where no other test's window can cover what
// these read back. Set before main,
// so every display the program or a plug-in it loads opens is that server.
#include <cstdlib>

namespace {

const bool kOnTheInputServer = [] {
    const char* display = std::getenv("DUNMERE_XVFB_INPUT");
    if (display && *display) setenv("DISPLAY", display, 1);
    return true;
}();

} // namespace
