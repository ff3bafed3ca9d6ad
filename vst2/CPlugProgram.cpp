/*
 * A new program is flat: values 0, EQ in, power on, named Default.
 */
#include "vst2/CPlugProgram.h"

#include <cstring>

CPlugProgram::CPlugProgram() {
    for (float& v : value) v = 0.0f;
    value[kParamEffect] = 1.0f;
    value[kParamPower] = 1.0f;
    std::memset(name, 0, sizeof name);
    std::strcpy(name, "Default");
}
