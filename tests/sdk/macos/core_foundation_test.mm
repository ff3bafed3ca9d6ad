// The CoreFoundation stand-in's strings, reference counts and run loop.
#include <CoreFoundation/CoreFoundation.h>
#import <Foundation/Foundation.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CoreFoundationString, SameTextGivesTheSameConstantString) {
    EXPECT_EQ(CFSTR("com.veltrane.dunmere"), CFSTR("com.veltrane.dunmere"));
    EXPECT_NE(CFSTR("com.veltrane.dunmere"), CFSTR("com.veltrane.dunmere.gui"));
    EXPECT_TRUE([(NSString*)CFSTR("Dunmere") isEqualToString:@"Dunmere"]);
}

TEST(CoreFoundationString, GetCStringNeedsRoomForTheTerminatingZero) {
    struct Case {
        const char* text; // UTF-8
        CFIndex size;
        CFStringEncoding encoding;
        bool copied;
    };
    const Case cases[] = {
        {"Dunmere", 8, kCFStringEncodingUTF8, true},
        {"Dunmere", 7, kCFStringEncodingUTF8, false},
        {"\xC3\x84"
         "1",
         4, kCFStringEncodingUTF8, true}, // two bytes, then '1'
        {"\xC3\x84"
         "1",
         4, kCFStringEncodingASCII, false},
        {"Dunmere", 8, kCFStringEncodingASCII, true},
        {"Dunmere", 8, 0x0201, false}, // Latin-1: not supported here
        {"Dunmere", 0, kCFStringEncodingUTF8, false},
    };
    for (const Case& c : cases) {
        NSString* s = [NSString stringWithUTF8String:c.text];
        char buffer[16] = {};
        EXPECT_EQ(CFStringGetCString((CFStringRef)s, buffer, c.size, c.encoding) != 0, c.copied)
            << c.text << " into " << c.size;
        if (c.copied) {
            EXPECT_STREQ(buffer, c.text);
        }
    }
}

TEST(CoreFoundationBase, RetainAndReleaseCountTheObjectBehind) {
    NSString* s = [[NSString alloc] initWithFormat:@"%d", 1250];
    const NSUInteger before = [s retainCount];
    CFRetain((CFStringRef)s);
    EXPECT_EQ([s retainCount], before + 1);
    CFRelease((CFStringRef)s);
    EXPECT_EQ([s retainCount], before);
    [s release];
}

TEST(CoreFoundationBaseDeathTest, ReleasingNullStopsAsOnAMac) {
    EXPECT_DEATH(CFRelease(nullptr), "CFRelease: null argument");
}

TEST(CoreFoundationURL, OnlyPosixPathsAreGiven) {
    NSURL* url = [NSURL fileURLWithPath:@"/tmp/Dunmere.bundle/Dunmere"];
    CFStringRef path = CFURLCopyFileSystemPath((CFURLRef)url, kCFURLPOSIXPathStyle);
    ASSERT_NE(path, nullptr);
    EXPECT_STREQ([(NSString*)path UTF8String], "/tmp/Dunmere.bundle/Dunmere");
    CFRelease(path);
    EXPECT_EQ(CFURLCopyFileSystemPath((CFURLRef)url, 1), nullptr); // the old HFS style
}

TEST(CoreFoundationRunLoop, CurrentRunLoopAndDefaultModeAreFoundations) {
    EXPECT_EQ((void*)CFRunLoopGetCurrent(), (void*)[NSRunLoop currentRunLoop]);
    EXPECT_TRUE([(NSString*)kCFRunLoopDefaultMode isEqualToString:NSDefaultRunLoopMode]);
}

} // namespace
