// Two-state taper: normalised values below one half are false, the rest true.
#pragma once

#include "AAX_ITaperDelegate.h"

template <typename T> class AAX_CBinaryTaperDelegate : public AAX_ITaperDelegate<T> {
public:
    AAX_CBinaryTaperDelegate* Clone() const override { return new AAX_CBinaryTaperDelegate(*this); }
    T GetMinimumValue() const override { return static_cast<T>(0); }
    T GetMaximumValue() const override { return static_cast<T>(1); }
    // Snaps any real value to 0 or 1 at the 0.5 threshold, so 0.3 becomes 0 and 0.7 becomes 1.
    T ConstrainRealValue(T inValue) const override {
        return static_cast<double>(inValue) >= 0.5 ? static_cast<T>(1) : static_cast<T>(0);
    }
    T NormalizedToReal(double inNormalizedValue) const override {
        return inNormalizedValue >= 0.5 ? static_cast<T>(1) : static_cast<T>(0);
    }
    // Yields only 0.0 or 1.0, so a round trip through NormalizedToReal returns the same value.
    double RealToNormalized(T inRealValue) const override {
        return static_cast<double>(inRealValue) >= 0.5 ? 1.0 : 0.0;
    }
};
