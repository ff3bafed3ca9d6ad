// Turns a parameter's real value into the text the host shows, and back.
#pragma once

#include "AAX_CString.h"

template <typename T> class AAX_IDisplayDelegate {
public:
    virtual ~AAX_IDisplayDelegate() {}
    virtual AAX_IDisplayDelegate* Clone() const = 0;
    virtual bool ValueToString(T inValue, AAX_CString* outString) const = 0;
    virtual bool ValueToString(T inValue, int32_t inMaxNumChars, AAX_CString* outString) const = 0;
    virtual bool StringToValue(const AAX_CString& inValueString, T* outValue) const = 0;
};
