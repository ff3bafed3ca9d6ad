// The module's initialiser and finaliser: the loader runs them when the
// plug-in's shared object is loaded and unloaded.
#include "editor/dunmere_gui_engine.h"

namespace {
__attribute__((constructor)) void init() {
    dunmere_gui_start();
}

__attribute__((destructor)) void fini() {
    dunmere_gui_stop();
}
} // namespace
