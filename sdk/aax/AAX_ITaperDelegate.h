// Maps a parameter's real value to the normalised 0..1 range and back.
#pragma once

template <typename T> class AAX_ITaperDelegate {
public:
    virtual ~AAX_ITaperDelegate() {}
    virtual AAX_ITaperDelegate* Clone() const = 0;
    virtual T GetMinimumValue() const = 0;
    virtual T GetMaximumValue() const = 0;
    virtual T ConstrainRealValue(T inValue) const = 0;
    virtual T NormalizedToReal(double inNormalizedValue) const = 0;
    virtual double RealToNormalized(T inRealValue) const = 0;
};
