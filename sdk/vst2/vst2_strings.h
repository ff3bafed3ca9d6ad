// Bounded string copies for host buffers and host-given strings.
#pragma once

#include <cstddef>

// Copies at most max_chars characters of src into dst and always terminates,
// so dst receives at most max_chars + 1 bytes. A null src writes "".
void vst2_copy_string(char* dst, const char* src, size_t max_chars);

// True when text is exactly word: compares up to and including the shorter
// string's terminator, never reading past either.
bool vst2_string_equals(const char* text, const char* word);
