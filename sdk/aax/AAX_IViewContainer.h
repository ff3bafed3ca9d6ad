// The host's view that an editor lives in.
#pragma once

#include "AAX.h"

enum AAX_EViewContainer_Type : int32_t {
    AAX_eViewContainer_Type_NULL = 0,
    AAX_eViewContainer_Type_NSView = 1,
    AAX_eViewContainer_Type_UIView = 2,
    AAX_eViewContainer_Type_HWND = 3
};

class AAX_IViewContainer {
public:
    virtual ~AAX_IViewContainer() {}
    virtual int32_t GetType() = 0;
    virtual void* GetPtr() = 0;
    // 0 when the host takes the mouse-down itself.
    virtual AAX_Result HandleParameterMouseDown(AAX_CParamID inParamID, uint32_t inModifiers) = 0;
};
