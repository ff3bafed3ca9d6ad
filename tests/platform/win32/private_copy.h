// A file copied into a folder of this process's own under the temporary
// folder, removed with the folder at the end. A DLL loaded from such a copy
// is a module of its own: no other load in the process keeps it loaded.
#pragma once

#include <string>

class PrivateCopy {
public:
    // Copies source into <temp>\dunmere-<process id>-<leaf>\<name>.
    PrivateCopy(const std::string& source, const std::string& leaf, const std::string& name);
    ~PrivateCopy(); // free a module loaded from the copy first
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    bool made() const { return made_; }
    const std::string& path() const { return path_; }

private:
    std::string folder_, path_;
    bool made_ = false;
};
