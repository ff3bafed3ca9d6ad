// Display delegates of the band parameters: amounts as 0.00..10.00 and the
// frequency switches as the panel names their positions. Typed text entry is
// not supported.
#pragma once

#include "AAX_IDisplayDelegate.h"
#include "model/dunmere_texts.h"

template <typename T, int Precision, int SpaceAfter>
class Dunmere_DisplayDelegateBase : public AAX_IDisplayDelegate<T> {
public:
    bool StringToValue(const AAX_CString&, T* outValue) const override {
        if (outValue) *outValue = static_cast<T>(0);
        return false;
    }
};

// Amount: ten times the normalised value with two decimals.
template <typename T, int Precision, int SpaceAfter>
class Dunmere_GenDisplayDelegate : public Dunmere_DisplayDelegateBase<T, Precision, SpaceAfter> {
public:
    Dunmere_GenDisplayDelegate* Clone() const override { return new Dunmere_GenDisplayDelegate(*this); }

    bool ValueToString(T inValue, AAX_CString* outString) const override {
        if (!outString) return false;
        outString->Clear();
        outString->AppendNumber(static_cast<double>(dunmere_amount(static_cast<float>(inValue))), Precision);
        return true;
    }

    bool ValueToString(T inValue, int32_t inMaxNumChars, AAX_CString* outString) const override {
        if (!ValueToString(inValue, outString)) return false;
        if (inMaxNumChars < 0) inMaxNumChars = 0;
        const uint32_t limit = static_cast<uint32_t>(inMaxNumChars);
        if (outString->Length() > limit) outString->Erase(limit, outString->Length() - limit);
        // A cut that ends on the point drops the point too ("5." becomes "5").
        if (limit > 0 && outString->Length() == limit && outString->Get()[limit - 1] == '.')
            outString->Erase(limit - 1, 1);
        return true;
    }
};

// A frequency switch: the text of the position the engine plays, or the
// out-of-list text. One class serves every frequency row of the model.
template <typename T, int Precision, int SpaceAfter>
class Dunmere_FreqDisplayDelegate : public Dunmere_DisplayDelegateBase<T, Precision, SpaceAfter> {
public:
    explicit Dunmere_FreqDisplayDelegate(int param) : mParam(param) {}

    Dunmere_FreqDisplayDelegate* Clone() const override { return new Dunmere_FreqDisplayDelegate(*this); }

    bool ValueToString(T inValue, AAX_CString* outString) const override {
        if (!outString) return false;
        outString->Clear();
        const int position = dunmere_switch_position(dunmere_switch_positions(mParam), static_cast<float>(inValue));
        outString->Append(dunmere_frequency_text(kDunmereAaxTexts, mParam, position));
        return true;
    }
    // The switch texts are short; the maximum is not applied to them.
    bool ValueToString(T inValue, int32_t, AAX_CString* outString) const override {
        return ValueToString(inValue, outString);
    }

private:
    int mParam;
};
