/*
 * Maps the editor's parameter numbers 0-7 to the model's AAX identifiers and back, and forwards
 * edits, presses and reads to the host's objects. Any number outside 0-7, or a missing host
 * object, turns each call into a no-op or a failure answer rather than a host call.
 */
#include "Dunmere_EditorHost.h"

#include <cstring>

#include "AAX_Errors.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IViewContainer.h"
#include "model/dunmere_parameters.h"
#include "model/dunmere_texts.h"

namespace {

// A null identifier makes every caller return before it reaches the host.
AAX_CParamID id_of(int parameter) {
    if (parameter < 0 || parameter >= kDunmereProgramParams) return nullptr;
    return kDunmereParams[parameter].names.aax_id;
}

} // namespace

// Each call reads the parameter object once: the one it checked is the one it calls.
void Dunmere_EditorHost::begin_edit(int parameter) {
    AAX_IEffectParameters* parameters = mParameters.load();
    if (AAX_CParamID id = id_of(parameter); id && parameters) parameters->TouchParameter(id);
}

void Dunmere_EditorHost::perform_edit(int parameter, float value) {
    AAX_IEffectParameters* parameters = mParameters.load();
    if (AAX_CParamID id = id_of(parameter); id && parameters)
        parameters->SetParameterNormalizedValue(id, static_cast<double>(value));
}

void Dunmere_EditorHost::end_edit(int parameter) {
    AAX_IEffectParameters* parameters = mParameters.load();
    if (AAX_CParamID id = id_of(parameter); id && parameters) parameters->ReleaseParameter(id);
}

bool Dunmere_EditorHost::offer_press(int parameter, uint32_t modifiers) {
    AAX_CParamID id = id_of(parameter);
    // An unknown parameter also counts as kept by the editor; otherwise the host's answer decides.
    if (!id || !mContainer) return true;
    return mContainer->HandleParameterMouseDown(id, modifiers) != 0;
}

int Dunmere_EditorHost::parameter_of(AAX_CParamID identifier) {
    if (!identifier) return -1;
    // A linear strcmp over the eight identifiers; the first match wins.
    for (int p = 0; p < kDunmereProgramParams; ++p)
        if (std::strcmp(identifier, kDunmereParams[p].names.aax_id) == 0) return p;
    return -1;
}

bool Dunmere_EditorHost::read(int parameter, float* value) const {
    AAX_CParamID id = id_of(parameter);
    AAX_IEffectParameters* parameters = mParameters.load();
    double v = 0.0;
    // Any nonzero answer from the host counts as a failed read.
    if (!id || !parameters || parameters->GetParameterNormalizedValue(id, &v) != 0) return false;
    *value = static_cast<float>(v);
    return true;
}

AAX_Result Dunmere_EditorHost::update_result(AAX_CParamID identifier) const {
    // The pointer is loaded once, only to check that a parameter object is present.
    return parameter_of(identifier) >= 0 && mParameters.load() ? 0 : AAX_ERROR_INVALID_PARAMETER_ID;
}
