#pragma once
// One buffer for a password: fixed size, kept out of swap where the system
// allows, never copied, and wiped when cleared or destroyed.
#include <sys/mman.h>

#include <cstddef>
#include <cstring>

class SecretBuffer {
public:
    static constexpr size_t capacity = 1024; // text plus its terminator

    SecretBuffer() { locked = mlock(bytes, sizeof bytes) == 0; }
    ~SecretBuffer() {
        clear();
        if (locked) munlock(bytes, sizeof bytes);
    }
    SecretBuffer(const SecretBuffer&) = delete;
    SecretBuffer& operator=(const SecretBuffer&) = delete;

    // Copies at most capacity - 1 bytes of text; null empties the buffer.
    void assign(const char* text) {
        clear();
        if (!text) return;
        size_t n = strnlen(text, capacity - 1);
        memcpy(bytes, text, n);
        length = n;
    }
    void clear() {
        explicit_bzero(bytes, sizeof bytes);
        length = 0;
    }
    const char* data() const { return bytes; }
    size_t size() const { return length; }
    bool empty() const { return length == 0; }

private:
    char bytes[capacity] = {};
    size_t length = 0;
    bool locked = false;
};
