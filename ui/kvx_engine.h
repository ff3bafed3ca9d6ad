#pragma once
// The toolkit engine of the platform being built.
#if defined(__linux__)
#include "ui/x11/kvx_engine.h"
#else
#error "no KVX engine back-end for this platform yet"
#endif
