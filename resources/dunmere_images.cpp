/*
 * Finds a built-in image's entry by exact name, scanning the table; a null or unknown name gives
 * null.
 */
#include "resources/dunmere_images.h"

#include <cstring>

const dunmere_image_info* dunmere_find_image(const char* name) {
    if (!name) return nullptr;
    for (int i = 0; i < dunmere_image_table_size; ++i)
        if (std::strcmp(dunmere_image_table[i].name, name) == 0) return &dunmere_image_table[i];
    return nullptr;
}
