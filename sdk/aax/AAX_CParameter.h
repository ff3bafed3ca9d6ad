// A parameter holding a real value of type T, with its own copies of a taper
// and a display delegate.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "AAX_IDisplayDelegate.h"
#include "AAX_IParameter.h"
#include "AAX_ITaperDelegate.h"

// Holds a real value of type T with private clones of the given taper and display delegates, so
// the caller's delegates may be destroyed after construction. Normalised reads and writes go
// through the taper, and text goes through the display delegate. The taper constrains the default
// and every value set through SetValue. Typed reads succeed only for exactly T. Touch and Release
// keep a nested count, so the parameter stays touched until every touch is released.
template <typename T> class AAX_CParameter : public AAX_IParameter {
public:
    // A null identifier becomes an empty string. Members initialise in declaration order, and
    // mTaper is declared before mDefaultValue, so the taper already exists when the default is
    // constrained. Reordering the fields would break this.
    AAX_CParameter(AAX_CParamID inIdentifier, const AAX_CString& inName, T inDefaultValue,
                   const AAX_ITaperDelegate<T>& inTaperDelegate, const AAX_IDisplayDelegate<T>& inDisplayDelegate,
                   bool inAutomatable = false)
        : mIdentifier(inIdentifier ? inIdentifier : ""), mName(inName), mTaper(inTaperDelegate.Clone()),
          mDisplay(inDisplayDelegate.Clone()), mAutomatable(inAutomatable),
          mDefaultValue(mTaper->ConstrainRealValue(inDefaultValue)), mValue(mDefaultValue) {}

    AAX_CParamID Identifier() const override { return mIdentifier.c_str(); }
    const AAX_CString& Name() const override { return mName; }
    bool Automatable() const override { return mAutomatable; }

    double GetNormalizedValue() const override { return mTaper->RealToNormalized(mValue); }
    void SetNormalizedValue(double inNormalizedValue) override {
        // NaN is the only value unequal to itself, so a NaN input leaves the value unchanged.
        if (inNormalizedValue != inNormalizedValue) return;
        mValue = mTaper->NormalizedToReal(inNormalizedValue);
    }
    double GetNormalizedDefaultValue() const override { return mTaper->RealToNormalized(mDefaultValue); }
    // The default was constrained at construction, so it is stored without another taper call.
    void SetToDefaultValue() override { mValue = mDefaultValue; }

    T GetValue() const { return mValue; }
    // With AAX_CLinearTaperDelegate<float> over 0..1 at precision 1000, 1.5 becomes 1 and 0.12345
    // becomes floor(123.45 + 0.5) / 1000 = 0.123.
    void SetValue(T inValue) { mValue = mTaper->ConstrainRealValue(inValue); }

    // Steps and type are only stored here; neither the taper nor the display delegate reads them.
    uint32_t GetNumberOfSteps() const override { return mNumSteps; }
    void SetNumberOfSteps(uint32_t inNumSteps) override { mNumSteps = inNumSteps; }
    AAX_EParameterType GetType() const override { return mType; }
    void SetType(AAX_EParameterType inType) override { mType = inType; }

    bool GetValueString(AAX_CString* outString) const override { return mDisplay->ValueToString(mValue, outString); }
    bool GetValueString(int32_t inMaxNumChars, AAX_CString* outString) const override {
        return mDisplay->ValueToString(mValue, inMaxNumChars, outString);
    }
    bool GetNormalizedValueString(double inNormalizedValue, int32_t inMaxNumChars,
                                  AAX_CString* outString) const override {
        // Formats a hypothetical value; the stored value is not changed.
        return mDisplay->ValueToString(mTaper->NormalizedToReal(inNormalizedValue), inMaxNumChars, outString);
    }
    bool GetNormalizedValueFromString(const AAX_CString& inString, double* outNormalizedValue) const override {
        T value{};
        // Returns false without writing when there is no out pointer or the display delegate
        // cannot parse the text.
        if (!outNormalizedValue || !mDisplay->StringToValue(inString, &value)) return false;
        *outNormalizedValue = mTaper->RealToNormalized(value);
        return true;
    }

    bool GetValueAsBool(bool* outValue) const override { return GetTyped(outValue); }
    bool GetValueAsFloat(float* outValue) const override { return GetTyped(outValue); }
    bool GetValueAsInt32(int32_t* outValue) const override { return GetTyped(outValue); }

    bool IsTouched() const override { return mTouchCount > 0; }
    void Touch() override { ++mTouchCount; }
    void Release() override {
        // Extra releases are ignored, so the count never goes below zero.
        if (mTouchCount > 0) --mTouchCount;
    }

    const AAX_ITaperDelegate<T>* TaperDelegate() const { return mTaper.get(); }
    const AAX_IDisplayDelegate<T>* DisplayDelegate() const { return mDisplay.get(); }

private:
    template <typename U> bool GetTyped(U* outValue) const {
        // A float parameter answers GetValueAsFloat but not GetValueAsBool or GetValueAsInt32.
        // When the check passes, the cast is an identity.
        if (!std::is_same<T, U>::value || !outValue) return false;
        *outValue = static_cast<U>(mValue);
        return true;
    }

    std::string mIdentifier;
    AAX_CString mName;
    std::unique_ptr<AAX_ITaperDelegate<T>> mTaper;
    std::unique_ptr<AAX_IDisplayDelegate<T>> mDisplay;
    bool mAutomatable;
    T mDefaultValue;
    T mValue;
    uint32_t mNumSteps = 0;
    AAX_EParameterType mType = AAX_eParameterType_Continuous;
    int32_t mTouchCount = 0;
};
