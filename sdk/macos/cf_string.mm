// CoreFoundation stand-in: strings (NSString underneath).
#import <Foundation/Foundation.h>
#include <CoreFoundation/CoreFoundation.h>

#include <cstring>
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
    // GNUstep's getCString:maxLength:encoding: raises where a Mac answers NO.
    NSData* bytes = [(NSString*)theString dataUsingEncoding:ns_encoding allowLossyConversion:NO];
    const NSUInteger length = [bytes length];
    if (bytes == nil || length >= (NSUInteger)bufferSize) return false;
    std::memcpy(buffer, [bytes bytes], length);
    buffer[length] = '\0';
    return true;
}

CFStringRef __CFStringMakeConstantString(const char* cStr) {
    static std::mutex lock;
    static std::map<std::string, NSString*>* strings = new std::map<std::string, NSString*>;
    std::lock_guard<std::mutex> hold(lock);
    NSString*& s = (*strings)[cStr];
    if (s == nil) s = [[NSString alloc] initWithUTF8String:cStr];
    return (CFStringRef)s;
}
