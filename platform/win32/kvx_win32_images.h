#pragma once
// Images carried as resources of type "BINARY" in the module the toolkit is
// linked into: complete GdkPixdata images, used in place (a resource stays
// mapped as long as its module).
#include "ui/kvx_pixbuf.h"

// A pixel buffer whose pixels point into resource `id`. Null without a
// message when there is no such resource; null with the toolkit's message
// when it is no usable GdkPixdata image. Free it with
// KVX_engine::kvx_pixbuf_destroy (the record only).
kvx_pixbuf* kvx_win32_pixbuf_from_resource(unsigned id, int window);
