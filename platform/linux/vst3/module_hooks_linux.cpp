// The Linux test module needs no load-time work: its editor platform is the
// one a test installs.
#include "vst3/module_hooks.h"

bool InitModule() {
    return true;
}
bool DeinitModule() {
    return true;
}
