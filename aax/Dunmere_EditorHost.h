// The editors' host seam in the AAX builds (Windows and macOS): edits go to the
// host's parameter object as Touch, SetParameterNormalizedValue and Release
// under each parameter's AAX identifier, presses are offered to the host's view
// container first, and host changes are read back by identifier. The two
// interface pointers belong to the host; this never owns or releases them.
#pragma once

#include <atomic>

#include "AAX.h"
#include "editor/editor_host.h"

class AAX_IEffectParameters;
class AAX_IViewContainer;

class Dunmere_EditorHost : public EditorHost {
public:
    // Set and read on any thread: the pointer is atomic. That ends a race on
    // the pointer, not a handler's use of the object: before the host takes
    // the object away (Uninitialize, on any thread), the editor is torn down
    // (editor_kvx_teardown: its gate shut, a handler that runs waited for), so
    // no call of a handler reaches the object afterwards.
    void set_parameters(AAX_IEffectParameters* parameters) { mParameters.store(parameters); }
    void set_view_container(AAX_IViewContainer* container) { mContainer = container; }
    AAX_IEffectParameters* parameters() const { return mParameters.load(); }

    void begin_edit(int parameter) override;
    void perform_edit(int parameter, float value) override;
    void end_edit(int parameter) override;
    // Without a view container the editor keeps every press.
    bool offer_press(int parameter, uint32_t modifiers) override;

    // The editor's parameter (0-7) of an AAX identifier; -1 for any other.
    static int parameter_of(AAX_CParamID identifier);
    // The host's value of a parameter (0-7) into *value; false, with *value
    // unchanged, when there is no parameter object or the read fails.
    bool read(int parameter, float* value) const;
    // What a host's change of `identifier` answers: 0 for the editor's eight
    // parameters with a parameter object, the invalid-identifier result else.
    AAX_Result update_result(AAX_CParamID identifier) const;

private:
    std::atomic<AAX_IEffectParameters*> mParameters{nullptr};
    AAX_IViewContainer* mContainer = nullptr;
};
