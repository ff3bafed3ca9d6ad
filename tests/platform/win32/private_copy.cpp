/*
 * Copies a file into a folder of this process's own under the temporary folder, and deletes both
 * when destroyed.
 */
#include "private_copy.h"

#include <windows.h>

PrivateCopy::PrivateCopy(const std::string& source, const std::string& leaf, const std::string& name) {
    char base[MAX_PATH];
    GetTempPathA(sizeof base, base);
    folder_ = std::string(base) + "dunmere-" + std::to_string(GetCurrentProcessId()) + "-" + leaf;
    path_ = folder_ + "\\" + name;
    CreateDirectoryA(folder_.c_str(), nullptr);
    made_ = CopyFileA(source.c_str(), path_.c_str(), FALSE) != 0;
}

PrivateCopy::~PrivateCopy() {
    // The file goes first, because RemoveDirectoryA removes only empty folders.
    DeleteFileA(path_.c_str());
    RemoveDirectoryA(folder_.c_str());
}
