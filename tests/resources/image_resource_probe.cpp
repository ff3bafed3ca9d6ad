// A DLL carrying the image resources the way the Windows plug-ins do, for the
// resource test. Its one export hands out the DLL's own module handle, found
// from an address inside it (GetModuleHandle(NULL) would name the program).

#include <windows.h>

extern "C" HMODULE __stdcall DunmereImageModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&DunmereImageModule), &module);
    return module;
}
