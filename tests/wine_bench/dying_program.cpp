// A Windows test program that dies when asked, in the ways a program dies
// (an exception no handler takes, abort, an end without any clean-up), for
// the bench's test of what the log then says
// (dying_program_report.cmake). Its cases run only when named.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

TEST(DyingProgram, DISABLED_WritesToAnAddressNoPageHolds) {
    std::printf("last words\n");
    *reinterpret_cast<volatile int*>(static_cast<uintptr_t>(16)) = 1;
}

TEST(DyingProgram, DISABLED_Aborts) {
    std::printf("last words\n");
    std::abort();
}

TEST(DyingProgram, DISABLED_IsTerminated) {
    std::printf("last words\n");
    TerminateProcess(GetCurrentProcess(), 42); // no stream is flushed
}
