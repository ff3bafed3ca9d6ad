// CoreFoundation stand-in: strings (NSString underneath).
#import <Foundation/Foundation.h>
#include <CoreFoundation/CoreFoundation.h>

#include <map>
#include <mutex>
#include <string>

Boolean CFStringGetCString(CFStringRef theString, char* buffer, CFIndex bufferSize, CFStringEncoding encoding) {
    if (theString == NULL || buffer == NULL || bufferSize <= 0) return false;
    NSStringEncoding ns_encoding;
    switch (encoding) {
    case kCFStringEncodingUTF8: ns_encoding = NSUTF8StringEncoding; break;
    case kCFStringEncodingASCII: ns_encoding = NSASCIIStringEncoding; break;
    default: return false;
    }
    return [(NSString*)theString getCString:buffer maxLength:(NSUInteger)bufferSize encoding:ns_encoding] ? true
                                                                                                          : false;
}

CFStringRef __CFStringMakeConstantString(const char* cStr) {
    static std::mutex lock;
    static std::map<std::string, NSString*>* strings = new std::map<std::string, NSString*>;
    std::lock_guard<std::mutex> hold(lock);
    NSString*& s = (*strings)[cStr];
    if (s == nil) s = [[NSString alloc] initWithUTF8String:cStr];
    return (CFStringRef)s;
}
