#include "platform/macos/dunmere_bundle_pin.h"

#include <dlfcn.h>

bool dunmere_pin_loaded_image(const void* address) {
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr) return false;
    // Only finds the image already loaded (glibc wants RTLD_LAZY beside
    // RTLD_NOLOAD); the handle is never closed.
    return dlopen(info.dli_fname, RTLD_NOLOAD | RTLD_LAZY) != nullptr;
}
