// Straight-line taper between a minimum and a maximum. A non-zero precision
// rounds real values to that many steps per unit; zero leaves them as they are.
#pragma once

#include <cmath>

#include "AAX_ITaperDelegate.h"

template <typename T, int32_t RealPrecision = 1000> class AAX_CLinearTaperDelegate : public AAX_ITaperDelegate<T> {
public:
    AAX_CLinearTaperDelegate(T inMinValue = 0, T inMaxValue = 1) : mMinValue(inMinValue), mMaxValue(inMaxValue) {}

    AAX_CLinearTaperDelegate* Clone() const override { return new AAX_CLinearTaperDelegate(*this); }
    T GetMinimumValue() const override { return mMinValue; }
    T GetMaximumValue() const override { return mMaxValue; }

    T ConstrainRealValue(T inValue) const override {
        // NaN compares false both ways: it becomes the minimum.
        if (!(inValue >= mMinValue)) return Round(mMinValue);
        if (inValue > mMaxValue) return Round(mMaxValue);
        return Round(inValue);
    }

    T NormalizedToReal(double inNormalizedValue) const override {
        if (!(inNormalizedValue >= 0.0)) inNormalizedValue = 0.0;
        if (inNormalizedValue > 1.0) inNormalizedValue = 1.0;
        double real = inNormalizedValue * (static_cast<double>(mMaxValue) - static_cast<double>(mMinValue)) +
                      static_cast<double>(mMinValue);
        return ConstrainRealValue(static_cast<T>(real));
    }

    double RealToNormalized(T inRealValue) const override {
        inRealValue = ConstrainRealValue(inRealValue);
        double range = static_cast<double>(mMaxValue) - static_cast<double>(mMinValue);
        if (range == 0.0) return 0.0;
        return (static_cast<double>(inRealValue) - static_cast<double>(mMinValue)) / range;
    }

private:
    T Round(T inValue) const {
        if (RealPrecision <= 0) return inValue;
        return static_cast<T>(std::floor(static_cast<double>(inValue) * RealPrecision + 0.5) / RealPrecision);
    }

    T mMinValue;
    T mMaxValue;
};
