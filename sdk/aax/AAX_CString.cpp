#include "AAX_CString.h"

#include <cstdio>

void AAX_CString::AppendNumber(double inNumber, int32_t inPrecision) {
  if (inPrecision < 0) inPrecision = 0;
  if (inPrecision > 16) inPrecision = 16;
  char text[64];
  int written = std::snprintf(text, sizeof text, "%.*f", static_cast<int>(inPrecision), inNumber);
  // Values too large for the buffer are cut, never overrun.
  if (written > 0) mString.append(text, static_cast<size_t>(written) < sizeof text ? written : sizeof text - 1);
}

void AAX_CString::AppendNumber(int32_t inNumber) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(inNumber));
  mString.append(text);
}

void AAX_CString::Erase(uint32_t inPosition, uint32_t inLength) {
  if (inPosition >= mString.size()) return;
  mString.erase(inPosition, inLength);
}
