/*
 * Provides string helpers that accept null pointers instead of reading through them.
 */
#include "sdk/vst2/vst2_strings.h"

void vst2_copy_string(char* dst, const char* src, size_t max_chars) {
    if (!dst) return;
    size_t n = 0;
    if (src)
        while (n < max_chars && src[n] != '\0') {
            dst[n] = src[n];
            ++n;
        }
    // n is at most max_chars. For example, copying "abc" with max_chars 8 writes four bytes.
    dst[n] = '\0';
}

bool vst2_string_equals(const char* text, const char* word) {
    if (!text || !word) return false;
    for (;; ++text, ++word) {
        if (*text != *word) return false;
        if (*text == '\0') return true;
    }
}
