#pragma once
// Whether the plug-in module is mapped into this process: after a host's
// last dlclose of it, it must not be.
#include <fstream>
#include <string>

inline bool dunmere_module_mapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/Dunmere.so") != std::string::npos) return true;
    return false;
}
