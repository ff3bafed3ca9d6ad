#pragma once
// A dirty rectangle in window pixels; bottom and right are exclusive.
#include <cstdint>

struct KVXRect {
    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;
};
