// The one export of a module built on this layer: a host that has loaded the
// module hands it its collection and gets the module's effects described into
// it. (With the vendor SDK, its library's module exports take this place.)
// Compile AAX_ModuleExport.cpp into the module itself, not from a static
// library, so that it stays exported however the module hides the rest.
#pragma once

#include "AAX.h"

class AAX_ICollection;

#if defined(_WIN32)
#define AAX_MODULE_EXPORT __declspec(dllexport)
#else
#define AAX_MODULE_EXPORT __attribute__((visibility("default")))
#endif

// The export's name, for the host's symbol lookup.
#define AAX_MODULE_DESCRIBE_SYMBOL "AAX_DescribeModule"

extern "C" {
typedef AAX_Result(AAX_CALLBACK* AAX_DescribeModuleProc)(AAX_ICollection* ioCollection);
AAX_MODULE_EXPORT AAX_Result AAX_CALLBACK AAX_DescribeModule(AAX_ICollection* ioCollection);
}
