// The main of every Windows test program. A program that dies must say so in
// the log: an exception that no handler takes is named, with the test that
// was running and where, before the process ends with it as it would have.
// (How a program ended is named by the bench, tools/wine_bench.sh.)
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

namespace {

const char* exception_name(DWORD code) {
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION: return "access violation";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return "array bounds exceeded";
    case EXCEPTION_DATATYPE_MISALIGNMENT: return "misaligned data";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "illegal instruction";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "integer division by zero";
    case EXCEPTION_PRIV_INSTRUCTION: return "privileged instruction";
    case EXCEPTION_STACK_OVERFLOW: return "stack overflow";
    case EXCEPTION_IN_PAGE_ERROR: return "page read error";
    case 0xC0000409: return "fast fail"; // STATUS_STACK_BUFFER_OVERRUN
    default: return "unhandled exception";
    }
}

LONG WINAPI report_unhandled_exception(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "*** test program died in %s%s%s: %s (0x%08lx) at %p, thread %lu",
                 test ? test->test_suite_name() : "", test ? "." : "no test", test ? test->name() : "",
                 exception_name(record->ExceptionCode), static_cast<unsigned long>(record->ExceptionCode),
                 record->ExceptionAddress, static_cast<unsigned long>(GetCurrentThreadId()));
    if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2) {
        const ULONG_PTR kind = record->ExceptionInformation[0];
        std::fprintf(stderr, ", %s address %p",
                     kind == 0   ? "reading"
                     : kind == 1 ? "writing"
                                 : "executing",
                     reinterpret_cast<void*>(record->ExceptionInformation[1]));
    }
    std::fprintf(stderr, "\n");
    return EXCEPTION_CONTINUE_SEARCH; // the process ends as it would have
}

} // namespace

int main(int argc, char** argv) {
    SetUnhandledExceptionFilter(report_unhandled_exception);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
