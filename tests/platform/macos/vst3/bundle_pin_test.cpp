// Pinning a loaded plug-in image by an address of its own code: the image
// stays loaded after the host lets go of it.
#include "platform/macos/dunmere_bundle_pin.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <string>

namespace {

TEST(BundlePin, AnImagePinnedByItsOwnCodeOutlivesTheHostsReference) {
    utsname machine{};
    uname(&machine);
    const std::string path = std::string(DUNMERE_VST3_BUNDLE) + "/Contents/" + machine.machine + "-linux/Dunmere.so";
    void* host = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(host, nullptr) << dlerror();
    EXPECT_TRUE(dunmere_pin_loaded_image(dlsym(host, "GetPluginFactory")));
    dlclose(host);
    void* still = dlopen(path.c_str(), RTLD_NOLOAD | RTLD_LAZY);
    EXPECT_NE(still, nullptr);
    if (still) dlclose(still);

    int on_the_stack = 0;
    EXPECT_FALSE(dunmere_pin_loaded_image(&on_the_stack));
    EXPECT_FALSE(dunmere_pin_loaded_image(nullptr));
}

} // namespace
