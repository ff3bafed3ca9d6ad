#include "support/cocoa/recording_assertion_handler.h"

#include <cstdarg>

@interface DunmereRecordingAssertionHandler : NSAssertionHandler {
@public
    std::vector<cocoa_test::AssertionReport>* reports;
}
@end

@implementation DunmereRecordingAssertionHandler

- (void)handleFailureInMethod:(SEL)selector
                       object:(id)object
                         file:(NSString*)fileName
                   lineNumber:(NSInteger)line
                  description:(NSString*)format, ... {
    va_list arguments;
    va_start(arguments, format);
    NSString* text = [[[NSString alloc] initWithFormat:format arguments:arguments] autorelease];
    va_end(arguments);
    reports->push_back(cocoa_test::AssertionReport{[NSStringFromSelector(selector) UTF8String],
                                                   object,
                                                   [fileName UTF8String],
                                                   static_cast<long>(line),
                                                   [text UTF8String]});
}

@end

namespace cocoa_test {

AssertionRecorder::AssertionRecorder() {
    DunmereRecordingAssertionHandler* handler = [[DunmereRecordingAssertionHandler alloc] init];
    handler->reports = new std::vector<AssertionReport>;
    handler_ = handler;
    [[[NSThread currentThread] threadDictionary] setObject:handler forKey:NSAssertionHandlerKey];
}

AssertionRecorder::~AssertionRecorder() {
    [[[NSThread currentThread] threadDictionary] removeObjectForKey:NSAssertionHandlerKey];
    DunmereRecordingAssertionHandler* handler = handler_;
    delete handler->reports;
    [handler release];
}

const std::vector<AssertionReport>& AssertionRecorder::reports() const {
    return *static_cast<DunmereRecordingAssertionHandler*>(handler_)->reports;
}

std::vector<std::string> AssertionRecorder::descriptions() const {
    std::vector<std::string> out;
    for (const AssertionReport& r : reports()) out.push_back(r.description);
    return out;
}

} // namespace cocoa_test
