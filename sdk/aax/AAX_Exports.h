// The module entry of our AAX layer: the ACF entry points a host calls on a
// loaded AAX module. The host starts the module, lets it register its
// effects into the host's collection (the module's GetEffectDescriptions),
// asks whether it may unload it, and shuts it down. The effects' objects are
// made through the procedures their descriptions register. The host's
// context is passed through unread.
#pragma once

#include "AAX.h"

class AAX_ICollection;
class IACFUnknown;

typedef int32_t ACFRESULT;

enum : ACFRESULT { ACF_OK = 0, ACF_FALSE = 1 };

// A Windows module names its exports in its .def file.
#if defined(_WIN32)
#define AAX_EXPORT extern "C"
#else
#define AAX_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// How hosts call the entry points: __stdcall on 32-bit Windows (the callee
// pops its arguments), the platform's only convention elsewhere. The Windows
// module's .def file exports them under their plain names.
#if defined(_WIN32) && !defined(_WIN64)
#define ACF_API __stdcall
#else
#define ACF_API
#endif

// Starts the module; each start is matched by one shutdown.
AAX_EXPORT ACFRESULT ACF_API ACFStartup(IACFUnknown* inHost);
AAX_EXPORT ACFRESULT ACF_API ACFShutdown(IACFUnknown* inHost);
// Fills the host's collection with the module's effects: GetEffectDescriptions'
// result, AAX_ERROR_NULL_OBJECT without a collection, AAX_ERROR_NOT_INITIALIZED
// before the module was started.
AAX_EXPORT ACFRESULT ACF_API ACFRegisterPlugin(IACFUnknown* inHost, AAX_ICollection* ioCollection);
// ACF_OK when none of the module's objects is alive, else ACF_FALSE.
AAX_EXPORT ACFRESULT ACF_API ACFCanUnloadNow(IACFUnknown* inHost);
