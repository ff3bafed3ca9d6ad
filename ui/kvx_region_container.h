#pragma once
// A list of dirty rectangles without overlaps. A new rectangle is dropped when a
// listed one contains it; otherwise every listed rectangle it overlaps is cut
// into the parts outside it and the new one is appended. The engine takes the
// rectangles from the end. No lock of its own: the engine guards it.
#include <cstdint>

#include "ui/kvx_rect.h"

class KVXRegionContainer {
public:
    KVXRegionContainer();
    ~KVXRegionContainer();
    KVXRegionContainer(const KVXRegionContainer&) = delete;
    KVXRegionContainer& operator=(const KVXRegionContainer&) = delete;

    int size() const;
    void add(KVXRect r);
    KVXRect pop_back();
    void push_back(KVXRect r);
    void erase(int index);
    static KVXRect sanitize(KVXRect r);
    void swap(KVXRegionContainer& other);

    // Read access for inspection; index must lie in 0..size()-1.
    KVXRect at(int index) const { return storage[index]; }
    int room() const { return capacity; }

private:
    int32_t count;
    int32_t capacity;
    KVXRect* storage;
};
