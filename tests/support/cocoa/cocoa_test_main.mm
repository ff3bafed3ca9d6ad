// GoogleTest main for AppKit tests on GNUstep.
//
// AppKit opens a positional argument as a document and waits for ever on its
// alert, so only GoogleTest's own --gtest_* options are accepted. Each test
// runs inside an autorelease pool of its own.
#import <Foundation/Foundation.h>

#include <gtest/gtest.h>

#include <cstdio>

// GNUstep, its Objective-C runtime and fontconfig keep allocations for the
// life of the process (class tables, caches); those are no leaks of ours. The
// libraries have no frame pointers, so finding these stacks needs the slow
// unwinder. The runtime's class lock and GNUstep's own locks are taken in
// either order by GNUstep itself.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libobjc.so\n"
           "leak:libfontconfig.so\n";
}
#endif
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() {
    return "deadlock:libobjc.so\n"
           "deadlock:libgnustep-base.so\n";
}
#endif

namespace {

class AutoreleasePoolPerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { pool_ = [[NSAutoreleasePool alloc] init]; }
    void OnTestEnd(const testing::TestInfo&) override {
        [pool_ release];
        pool_ = nil;
    }
    NSAutoreleasePool* pool_ = nil;
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) {
        std::fprintf(stderr, "%s: '%s' is no --gtest_ option (AppKit would open it as a document and hang)\n", argv[0],
                     argv[1]);
        return 2;
    }
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    testing::UnitTest::GetInstance()->listeners().Append(new AutoreleasePoolPerTest);
    const int result = RUN_ALL_TESTS();
    [pool release];
    return result;
}
