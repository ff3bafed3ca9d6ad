// Entry point of the Linux plug-in module. g++ will not define a C++
// function called main that returns a pointer, so the function has another
// name and takes the symbol name "main" through an assembler label. It is
// the module's only export (hidden visibility and a version script).
#include "vst2/CPlug.h"

extern "C" __attribute__((visibility("default"))) AEffect*
dunmere_vst2_main(audioMasterCallback audioMaster) __asm__("main");

AEffect* dunmere_vst2_main(audioMasterCallback audioMaster) {
    // A failed construction frees what it built; the host only sees null.
    try {
        CPlug* plug = new CPlug(audioMaster, kDunmereVst2Linux);
        return plug->getAeffect();
    } catch (...) {
        return nullptr;
    }
}
