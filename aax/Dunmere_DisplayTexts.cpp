// Frequency texts of the three band switches.
#include <cmath>

#include "Dunmere_DisplayDelegates.h"

namespace {

// Text shown for any position outside a switch's list.
const char* const kOutOfList = "[---]";

const char* const kLFTexts[] = {"200 CPS", "300 CPS", "500 CPS", "700 CPS", "1000 CPS"};
const char* const kMidTexts[] = {"200 CPS", "300 CPS", "500 CPS", "700 CPS", "1.0 KCS", "1.5 KCS",
                                 "2.0 KCS", "3.0 KCS", "4.0 KCS", "5.0 KCS", "7.0 KCS"};
const char* const kHFTexts[] = {"1.5 KCS", "2.0 KCS", "3.0 KCS", "4.0 KCS", "5.0 KCS"};

template <int N> const char* text_at(const char* const (&texts)[N], int position) {
    // A negative position, such as the -1 that Dunmere_SwitchPosition gives for NaN, gets the
    // out-of-list text too.
    return position >= 0 && position < N ? texts[position] : kOutOfList;
}

} // namespace

int Dunmere_SwitchPosition(int positions, float value) {
    // The 99/100 factor keeps the value 1.0 below the position count, and the cast truncates
    // toward zero. With 5 positions, 1.0 gives 4.95, so position 4; 0.2 gives 0.99, so position 0.
    const float scaled = static_cast<float>(positions) * ((value * 99.0f) / 100.0f);
    // Converting NaN or a value beyond the int range would be undefined.
    if (!(std::fabs(scaled) < 2147483520.0f)) return -1;
    return static_cast<int>(scaled);
}

const char* Dunmere_LFFreqText(int position) {
    return text_at(kLFTexts, position);
}
const char* Dunmere_MidFreqText(int position) {
    return text_at(kMidTexts, position);
}
const char* Dunmere_HFFreqText(int position) {
    return text_at(kHFTexts, position);
}
