// A set of typed properties attached to a process procedure or a meter.
#pragma once

#include "AAX.h"

class AAX_IPropertyMap {
public:
    virtual ~AAX_IPropertyMap() {}
    virtual AAX_Result AddProperty(AAX_EProperty inProperty, AAX_CPropertyValue inValue) = 0;
    // Host side: false when the property was never added.
    virtual bool GetProperty(AAX_EProperty inProperty, AAX_CPropertyValue* outValue) const = 0;
};
