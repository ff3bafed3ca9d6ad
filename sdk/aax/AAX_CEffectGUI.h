// Base of an effect's editor: keeps the parameter object and the view
// container the host hands over, creates the view when a container comes and
// then tells it every parameter's value.
#pragma once

#include "AAX_CString.h"
#include "AAX_IEffectGUI.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IViewContainer.h"

class AAX_CEffectGUI : public AAX_IEffectGUI {
public:
    ~AAX_CEffectGUI() override {}

    // The parameter object is stored before CreateViewContents runs, so an override can already
    // reach it through GetEffectParameters.
    AAX_Result Initialize(AAX_IEffectParameters* inEffectParameters) override {
        mEffectParameters = inEffectParameters;
        CreateViewContents();
        return 0;
    }
    // Any container is detached first, so DeleteViewContainer still runs while the parameter
    // object is set.
    AAX_Result Uninitialize() override {
        if (mViewContainer) SetViewContainer(nullptr);
        mEffectParameters = nullptr;
        return 0;
    }
    // A replaced container is deleted before the new one is stored. A non-null container then gets
    // CreateViewContainer and every parameter's ParameterUpdated, while null only detaches.
    AAX_Result SetViewContainer(AAX_IViewContainer* inViewContainer) override {
        if (mViewContainer) DeleteViewContainer();
        mViewContainer = inViewContainer;
        if (mViewContainer) {
            CreateViewContainer();
            UpdateAllParameters();
        }
        return 0;
    }
    AAX_Result GetViewSize(AAX_Point* outViewSize) const override {
        if (outViewSize) *outViewSize = AAX_Point{0.0f, 0.0f};
        return 0;
    }
    AAX_Result ParameterUpdated(AAX_CParamID) override { return 0; }

    AAX_IEffectParameters* GetEffectParameters() const { return mEffectParameters; }
    AAX_IViewContainer* GetViewContainer() const { return mViewContainer; }
    // With no container the type is AAX_eViewContainer_Type_NULL and the pointer is null.
    int32_t GetViewContainerType() const {
        return mViewContainer ? mViewContainer->GetType() : AAX_eViewContainer_Type_NULL;
    }
    void* GetViewContainerPtr() const { return mViewContainer ? mViewContainer->GetPtr() : nullptr; }

protected:
    virtual void CreateViewContents() {}
    virtual void CreateViewContainer() {}
    virtual void DeleteViewContainer() {}
    // ParameterUpdated for every parameter of the parameter object.
    virtual void UpdateAllParameters() {
        int32_t count = 0;
        // A failing count query sends no updates at all, and an index whose identifier lookup
        // fails is skipped.
        if (!mEffectParameters || mEffectParameters->GetNumberOfParameters(&count) != 0) return;
        for (int32_t i = 0; i < count; ++i) {
            AAX_CString identifier;
            if (mEffectParameters->GetParameterIDFromIndex(i, &identifier) == 0) ParameterUpdated(identifier.Get());
        }
    }

private:
    AAX_IEffectParameters* mEffectParameters = nullptr;
    AAX_IViewContainer* mViewContainer = nullptr;
};
