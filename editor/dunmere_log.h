#pragma once
// One line on standard output, flushed at once. The format must be a literal:
// texts from the host or the programs are passed as arguments.
void log_stdout(const char* format, ...) __attribute__((format(printf, 1, 2)));
