#pragma once
// The title the editors' banners show, naming the version of the build.
#include <string>

#include "dunmere_version.h"

inline const std::string kDunmereTitle64 = "VeltraneDSP  :  Dunmere  Mid Range EQ  V" DUNMERE_VERSION " - 64Bit";
inline const std::string kDunmereTitle32 = "VeltraneDSP  :  Dunmere  Mid Range EQ  V" DUNMERE_VERSION " - 32Bit";
