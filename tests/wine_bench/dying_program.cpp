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
    volatile uintptr_t address = 16; // not a constant the compiler could turn into a trap of its own
    *reinterpret_cast<volatile int*>(address) = 1;
}

TEST(DyingProgram, DISABLED_Aborts) {
    std::printf("last words\n");
    std::abort();
}

TEST(DyingProgram, DISABLED_IsTerminated) {
    std::printf("last words\n");
    TerminateProcess(GetCurrentProcess(), 42); // no stream is flushed
}
