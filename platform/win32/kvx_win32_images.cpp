/*
 * Finds the "BINARY" resource `id` in this module, locks its bytes and hands them with their size
 * to kvx_pixbuf_wrap_image. A missing or unloadable resource gives null before the toolkit is
 * asked.
 */
#include "platform/win32/kvx_win32_images.h"

#include <windows.h>

#include <cstdint>

#include "platform/win32/kvx_win32_platform.h"
#include "ui/kvx_pixdata.h"

kvx_pixbuf* kvx_win32_pixbuf_from_resource(unsigned id, int window) {
    HMODULE module = kvx_win32_module();
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), "BINARY");
    if (!found) return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return nullptr;
    return kvx_pixbuf_wrap_image(static_cast<const uint8_t*>(bytes), SizeofResource(module, found), window);
}
