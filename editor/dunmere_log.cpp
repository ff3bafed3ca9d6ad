/*
 * Writes a printf-style line to standard output and flushes it at once.
 */
#include "editor/dunmere_log.h"

#include <cstdarg>
#include <cstdio>

void log_stdout(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}
