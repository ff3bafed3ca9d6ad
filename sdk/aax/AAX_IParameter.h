// One host-visible parameter, seen through its normalised 0..1 value.
#pragma once

#include "AAX.h"
#include "AAX_CString.h"

class AAX_IParameter {
public:
    virtual ~AAX_IParameter() {}

    // The manager matches identifiers with strcmp and refuses duplicates, so each identifier must
    // be unique within an effect.
    virtual AAX_CParamID Identifier() const = 0;
    virtual const AAX_CString& Name() const = 0;
    virtual bool Automatable() const = 0;

    // The taper maps between this 0..1 value and the real value.
    virtual double GetNormalizedValue() const = 0;
    // Values outside 0..1 are clamped; NaN is ignored.
    virtual void SetNormalizedValue(double inNormalizedValue) = 0;
    // AAX_CParameter constrains its default through the taper at construction.
    virtual double GetNormalizedDefaultValue() const = 0;
    virtual void SetToDefaultValue() = 0;

    virtual uint32_t GetNumberOfSteps() const = 0;
    // AAX_CParameter only stores steps and type; they do not change its value handling.
    virtual void SetNumberOfSteps(uint32_t inNumSteps) = 0;
    virtual AAX_EParameterType GetType() const = 0;
    virtual void SetType(AAX_EParameterType inType) = 0;

    virtual bool GetValueString(AAX_CString* outString) const = 0;
    virtual bool GetValueString(int32_t inMaxNumChars, AAX_CString* outString) const = 0;
    // Converts a normalised value to text without changing the parameter.
    virtual bool GetNormalizedValueString(double inNormalizedValue, int32_t inMaxNumChars,
                                          AAX_CString* outString) const = 0;
    // Returns false when the text cannot be parsed; the parameter itself is not changed.
    virtual bool GetNormalizedValueFromString(const AAX_CString& inString, double* outNormalizedValue) const = 0;

    // Typed reads; false when the parameter holds another type.
    virtual bool GetValueAsBool(bool* outValue) const = 0;
    virtual bool GetValueAsFloat(float* outValue) const = 0;
    virtual bool GetValueAsInt32(int32_t* outValue) const = 0;

    // AAX_CParameter counts nested touches, so the parameter stays touched until every Touch has
    // its Release.
    virtual bool IsTouched() const = 0;
    virtual void Touch() = 0;
    virtual void Release() = 0;
};
