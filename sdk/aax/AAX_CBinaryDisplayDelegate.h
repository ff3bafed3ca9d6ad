// Shows a two-state value as one of two texts: the text for false first.
#pragma once

#include "AAX_IDisplayDelegate.h"

template <typename T> class AAX_CBinaryDisplayDelegate : public AAX_IDisplayDelegate<T> {
public:
    AAX_CBinaryDisplayDelegate(const char* inFalseString, const char* inTrueString)
        : mFalseString(inFalseString), mTrueString(inTrueString) {}

    AAX_CBinaryDisplayDelegate* Clone() const override { return new AAX_CBinaryDisplayDelegate(*this); }

    // A value whose double is at least 0.5 shows the true text, so 0.49 shows the false text and
    // 0.5 the true one; a null output fails.
    bool ValueToString(T inValue, AAX_CString* outString) const override {
        if (!outString) return false;
        *outString = static_cast<double>(inValue) >= 0.5 ? mTrueString : mFalseString;
        return true;
    }

    // Truncates the chosen text to at most inMaxNumChars characters, a negative limit counting as
    // zero; a five-character text with limit 3 keeps its first three.
    bool ValueToString(T inValue, int32_t inMaxNumChars, AAX_CString* outString) const override {
        if (!ValueToString(inValue, outString)) return false;
        if (inMaxNumChars < 0) inMaxNumChars = 0;
        if (outString->Length() > static_cast<uint32_t>(inMaxNumChars))
            outString->Erase(static_cast<uint32_t>(inMaxNumChars), outString->Length());
        return true;
    }

    // Only an exact match with one of the two texts converts, to 1 or 0; any other string fails
    // and leaves outValue unchanged.
    bool StringToValue(const AAX_CString& inValueString, T* outValue) const override {
        if (!outValue) return false;
        if (inValueString == mTrueString) {
            *outValue = static_cast<T>(1);
            return true;
        }
        if (inValueString == mFalseString) {
            *outValue = static_cast<T>(0);
            return true;
        }
        return false;
    }

private:
    AAX_CString mFalseString;
    AAX_CString mTrueString;
};
