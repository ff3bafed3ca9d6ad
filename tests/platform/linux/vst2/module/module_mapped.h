#pragma once
// Whether the plug-in module is mapped into this process: after a host's
// last dlclose of it, it must not be.
#include <fstream>
#include <string>

// `name` is a part of the module's path as /proc/self/maps shows it.
inline bool dunmere_module_mapped(const std::string& name = "/Dunmere.so") {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos) return true;
    return false;
}
