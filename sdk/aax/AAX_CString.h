// Text passed between the parameter object, its delegates and the host.
#pragma once

#include <string>

#include "AAX.h"

class AAX_CString {
public:
    AAX_CString() {}
    AAX_CString(const char* inString) : mString(inString ? inString : "") {}

    void Clear() { mString.clear(); }
    void Set(const char* inString) { mString.assign(inString ? inString : ""); }
    void Append(const char* inString) {
        if (inString) mString.append(inString);
    }
    void Append(const AAX_CString& inOther) { mString.append(inOther.mString); }
    // Fixed-point text with inPrecision digits after the point.
    void AppendNumber(double inNumber, int32_t inPrecision);
    void AppendNumber(int32_t inNumber);
    // Removes up to inLength characters from inPosition on.
    void Erase(uint32_t inPosition, uint32_t inLength);

    uint32_t Length() const { return static_cast<uint32_t>(mString.size()); }
    const char* Get() const { return mString.c_str(); }
    const std::string& StdString() const { return mString; }

    bool operator==(const AAX_CString& inOther) const { return mString == inOther.mString; }
    bool operator==(const char* inOther) const { return inOther && mString == inOther; }

private:
    std::string mString;
};
