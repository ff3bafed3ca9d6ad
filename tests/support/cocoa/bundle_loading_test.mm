// Bundles made by dunmere_add_bundle load through NSBundle as a host loads a
// plug-in, and the CoreFoundation stand-in finds them as the macOS module
// initialisers do.
#include "support/cocoa/fixture_bundle/fixture_bundle.h"

#include <CoreFoundation/CoreFoundation.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <string>

namespace {

NSBundle* loaded_fixture() {
    NSBundle* bundle = [NSBundle bundleWithPath:@DUNMERE_FIXTURE_BUNDLE];
    return [bundle load] ? bundle : nil;
}

TEST(BundleLoading, PrincipalClassOfABuiltBundleInstantiates) {
    NSBundle* bundle = loaded_fixture();
    ASSERT_NE(bundle, nil);
    Class principal = [bundle principalClass];
    ASSERT_NE(principal, Nil);
    EXPECT_STREQ([NSStringFromClass(principal) UTF8String], "DunmereFixturePrincipal");
    id<DunmereFixturePrincipal> object = [[principal alloc] init];
    EXPECT_EQ([object answer], 42);
    // The bundle finds its resources from its own class.
    EXPECT_STREQ([[object resourceText] UTF8String], "fixture resource");
    [object release];
}

TEST(BundleLoading, BundleInsideTheResourcesLoadsByPath) {
    NSBundle* outer = loaded_fixture();
    ASSERT_NE(outer, nil);
    NSString* path = [[outer resourcePath] stringByAppendingPathComponent:@"DunmereFixtureInner.bundle"];
    NSBundle* inner = [NSBundle bundleWithPath:path];
    ASSERT_NE(inner, nil);
    EXPECT_TRUE([inner preflightAndReturnError:NULL]);
    ASSERT_TRUE([inner load]);
    id<DunmereFixturePrincipal> object = [[[inner principalClass] alloc] init];
    EXPECT_EQ([object answer], 7);
    [object release];
}

// A bundle folder made on the spot: its property list names the executable
// "Broken", whose content is given (none: no file at all).
NSString* broken_bundle(const char* executable_content) {
    char folder[] = "/tmp/dunmere_bundle_XXXXXX";
    if (mkdtemp(folder) == nullptr) return nil;
    NSString* bundle = [[NSString stringWithUTF8String:folder] stringByAppendingPathComponent:@"Broken.bundle"];
    NSString* resources = [bundle stringByAppendingPathComponent:@"Resources"];
    [[NSFileManager defaultManager] createDirectoryAtPath:resources
                              withIntermediateDirectories:YES
                                               attributes:nil
                                                    error:NULL];
    [@"{ NSExecutable = Broken; NSPrincipalClass = Nothing; }"
        writeToFile:[resources stringByAppendingPathComponent:@"Info-gnustep.plist"]
         atomically:NO
           encoding:NSUTF8StringEncoding
              error:NULL];
    if (executable_content != nullptr)
        [[NSString stringWithUTF8String:executable_content]
            writeToFile:[bundle stringByAppendingPathComponent:@"Broken"]
             atomically:NO
               encoding:NSUTF8StringEncoding
                  error:NULL];
    return bundle;
}

TEST(BundleLoading, PreflightTellsALoadableBundleFromABrokenOne) {
    NSString* built = [@DUNMERE_FIXTURE_BUNDLE stringByAppendingPathComponent:@"Resources/DunmereFixtureInner.bundle"];
    EXPECT_TRUE([[NSBundle bundleWithPath:built] preflightAndReturnError:NULL]);

    struct Case {
        const char* executable;
        NSInteger code;
    };
    for (const Case& c : {Case{nullptr, 4}, Case{"not an executable", 3584}}) {
        NSString* path = broken_bundle(c.executable);
        NSBundle* bundle = [NSBundle bundleWithPath:path];
        ASSERT_NE(bundle, nil);
        NSError* error = nil;
        EXPECT_FALSE([bundle preflightAndReturnError:&error]);
        EXPECT_EQ([error code], c.code);
        [[NSFileManager defaultManager] removeItemAtPath:[path stringByDeletingLastPathComponent] error:NULL];
    }
}

TEST(BundleLoading, CoreFoundationFindsTheLoadedBundleAndItsExecutable) {
    NSBundle* bundle = loaded_fixture();
    ASSERT_NE(bundle, nil);
    CFBundleRef found = CFBundleGetBundleWithIdentifier(CFSTR("com.veltrane.dunmere.test.fixture"));
    ASSERT_NE(found, nullptr);
    CFURLRef url = CFBundleCopyExecutableURL(found);
    ASSERT_NE(url, nullptr);
    CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
    ASSERT_NE(path, nullptr);
    char buffer[1024] = {};
    EXPECT_TRUE(CFStringGetCString(path, buffer, sizeof buffer, kCFStringEncodingUTF8));
    CFRelease(url);
    CFRelease(path);
    EXPECT_STREQ(buffer, DUNMERE_FIXTURE_BUNDLE "/DunmereFixture");
    // The executable is the code already loaded. glibc wants RTLD_LAZY or
    // RTLD_NOW beside RTLD_NOLOAD (a Mac takes RTLD_NOLOAD alone).
    void* handle = dlopen(buffer, RTLD_NOLOAD | RTLD_LAZY);
    EXPECT_NE(handle, nullptr);
    if (handle != nullptr) dlclose(handle);
}

TEST(BundleLoading, UnknownIdentifierFindsNoBundle) {
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("com.veltrane.dunmere.test.absent")), nullptr);
}

} // namespace
