// The host's view that an editor lives in.
#pragma once

#include "AAX.h"

enum AAX_EViewContainer_Type : int32_t {
    AAX_eViewContainer_Type_NULL = 0,
    AAX_eViewContainer_Type_NSView = 1,
    AAX_eViewContainer_Type_UIView = 2,
    AAX_eViewContainer_Type_HWND = 3
};

// The modifier flags of a press offered to the host. Option is Alt and
// Command is Control on Windows; the secondary button is the right one.
enum AAX_EModifiers : uint32_t {
    AAX_eModifiers_None = 0,
    AAX_eModifiers_Shift = 1u << 0,
    AAX_eModifiers_Control = 1u << 1,
    AAX_eModifiers_Option = 1u << 2,
    AAX_eModifiers_Command = 1u << 3,
    AAX_eModifiers_SecondaryButton = 1u << 4
};

class AAX_IViewContainer {
public:
    virtual ~AAX_IViewContainer() {}
    virtual int32_t GetType() = 0;
    virtual void* GetPtr() = 0;
    // 0 when the host takes the mouse-down itself.
    virtual AAX_Result HandleParameterMouseDown(AAX_CParamID inParamID, uint32_t inModifiers) = 0;
};
