/*
 * Keeps a growable array of dirty rectangles whose non-empty members do not overlap. add() orders
 * the new rectangle's edges and drops it when a listed one contains it. Otherwise it removes the
 * listed rectangles it contains and replaces each one it partly overlaps with up to four pieces
 * outside it, then appends it. Storage is malloc'd, starts at 8 slots, doubles when full and is
 * freed in the destructor; copying is disallowed and swap trades whole buffers.
 */
#include "ui/kvx_region_container.h"

#include <cstdlib>
#include <cstring>

namespace {

// A rectangle of zero width or zero height covers no pixel.
bool is_empty(const KVXRect& r) {
    return r.left == r.right || r.top == r.bottom;
}

bool contains(const KVXRect& outer, const KVXRect& inner) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

// Edges are exclusive, so rectangles that only touch count as disjoint.
bool disjoint(const KVXRect& a, const KVXRect& b) {
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || a.top >= b.bottom;
}

} // namespace

KVXRegionContainer::KVXRegionContainer() : count(0), capacity(0), storage(nullptr) {}

KVXRegionContainer::~KVXRegionContainer() {
    std::free(storage);
}

int KVXRegionContainer::size() const {
    return storage ? count : 0;
}

// Swaps edges so that top <= bottom and left <= right; for example {10, 0, 2, 5} becomes {2, 0,
// 10, 5}.
KVXRect KVXRegionContainer::sanitize(KVXRect r) {
    if (r.top > r.bottom) {
        int32_t t = r.top;
        r.top = r.bottom;
        r.bottom = t;
    }
    if (r.left > r.right) {
        int32_t t = r.left;
        r.left = r.right;
        r.right = t;
    }
    return r;
}

void KVXRegionContainer::push_back(KVXRect r) {
    if (count == capacity) {
        int32_t room = capacity == 0 ? 8 : capacity * 2;
        KVXRect* grown = static_cast<KVXRect*>(std::malloc(sizeof(KVXRect) * room));
        if (!grown) return; // out of memory: the area is lost, never written out of bounds
        if (count) std::memcpy(grown, storage, sizeof(KVXRect) * count);
        std::free(storage);
        storage = grown;
        capacity = room;
    }
    storage[count++] = r;
}

KVXRect KVXRegionContainer::pop_back() {
    if (size() == 0) return KVXRect{0, 0, 0, 0};
    return storage[--count];
}

void KVXRegionContainer::erase(int index) {
    if (index < 0 || index >= count) return;
    // Shifts the tail down one slot and keeps the order; an index outside 0..count-1 changes
    // nothing.
    std::memmove(storage + index, storage + index + 1, sizeof(KVXRect) * (count - index - 1));
    --count;
}

void KVXRegionContainer::swap(KVXRegionContainer& other) {
    int32_t c = count, cap = capacity;
    KVXRect* s = storage;
    count = other.count;
    capacity = other.capacity;
    storage = other.storage;
    other.count = c;
    other.capacity = cap;
    other.storage = s;
}

void KVXRegionContainer::add(KVXRect r) {
    r = sanitize(r);
    // An empty rectangle covers nothing: cutting listed rectangles around it
    // would lose the rows it runs through. It is kept, and the loop skips it.
    if (!storage || is_empty(r)) {
        push_back(r);
        return;
    }
    // There is no ++i after an erase, because the next rectangle has moved into slot i. Pieces
    // appended during the loop are visited as well, but they are disjoint from r and are skipped.
    for (int i = 0; i < count;) {
        const KVXRect e = storage[i];
        if (is_empty(e)) {
            ++i;
            continue;
        }
        if (contains(e, r)) return;
        if (contains(r, e)) {
            erase(i);
            continue;
        }
        if (disjoint(r, e)) {
            ++i;
            continue;
        }
        // Overlap: keep the parts of e outside r (top, bottom, then the left
        // and right pieces of the band between them).
        int32_t y1 = e.top, y2 = e.bottom;
        // Example: e = {0, 0, 10, 10} and r = {5, 5, 15, 15} (top, left, bottom, right) yield a
        // top piece {0, 0, 5, 10} and a left piece {5, 0, 10, 5}, and then e is erased.
        if (r.top > e.top) {
            push_back(sanitize(KVXRect{e.top, e.left, r.top, e.right}));
            y1 = r.top;
        }
        if (r.bottom < e.bottom) {
            push_back(sanitize(KVXRect{r.bottom, e.left, e.bottom, e.right}));
            y2 = r.bottom;
        }
        if (e.left < r.left) push_back(sanitize(KVXRect{y1, e.left, y2, r.left}));
        if (r.right < e.right) push_back(sanitize(KVXRect{y1, r.right, y2, e.right}));
        erase(i);
    }
    push_back(r);
}
