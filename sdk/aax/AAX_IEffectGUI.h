// The effect's editor as the host drives it.
#pragma once

#include "AAX.h"

class AAX_IEffectParameters;
class AAX_IViewContainer;

class AAX_IEffectGUI {
public:
    virtual ~AAX_IEffectGUI() {}
    // The editor receives the effect's data model here and reads and changes parameters through
    // it.
    virtual AAX_Result Initialize(AAX_IEffectParameters* inEffectParameters) = 0;
    virtual AAX_Result Uninitialize() = 0;
    virtual AAX_Result SetViewContainer(AAX_IViewContainer* inViewContainer) = 0;
    virtual AAX_Result GetViewSize(AAX_Point* outViewSize) const = 0;
    // Called with the identifier of a parameter whose value changed, so the editor can refresh
    // what it shows.
    virtual AAX_Result ParameterUpdated(AAX_CParamID inParamID) = 0;
};
