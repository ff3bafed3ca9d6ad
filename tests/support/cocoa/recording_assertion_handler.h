#pragma once
// The platform's assertion handler as tests read it: while a recorder lives,
// the current thread's NSAssertionHandler records every failure reported to
// it (method, object, file, line, description) and returns. The standard
// handler raises NSInternalInconsistencyException instead; GCC's
// Objective-C++ cannot unwind an Objective-C exception on the GNU runtime
// (its C++ personality routine crashes on one), so tests record.
#import <Foundation/Foundation.h>

#include <string>
#include <vector>

namespace cocoa_test {

struct AssertionReport {
    std::string method;
    const void* object;
    std::string file;
    long line;
    std::string description;
};

class AssertionRecorder {
public:
    AssertionRecorder();
    ~AssertionRecorder(); // the standard handler again
    AssertionRecorder(const AssertionRecorder&) = delete;
    AssertionRecorder& operator=(const AssertionRecorder&) = delete;

    const std::vector<AssertionReport>& reports() const;
    std::vector<std::string> descriptions() const;

private:
    id handler_;
};

} // namespace cocoa_test
