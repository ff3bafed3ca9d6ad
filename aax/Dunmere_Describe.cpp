// The mono and stereo effect descriptions: names, category, context fields,
// callbacks, factories, meters and module-wide values.
#include "Dunmere_Describe.h"

#include "AAX_Errors.h"
#include "AAX_ICollection.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"
#include "Dunmere_Alg.h"
#include "Dunmere_Defs.h"
#include "Dunmere_GUI.h"
#include "Dunmere_Parameters.h"
#include "Dunmere_EngineBlock.h"

namespace {

// Holds what differs between the mono and stereo descriptions: the effect identifier, one stem
// format used for both input and output, the Native and AudioSuite plug-in IDs, and the process
// callback (M or S).
struct EffectVariant {
    const char* effectID;
    AAX_EStemFormat stemFormat;
    AAX_CTypeID nativeID;
    AAX_CTypeID audioSuiteID;
    void(AAX_CALLBACK* process)(SDunmere_Alg_Context* const[], const void*);
};

const EffectVariant kMono = {kEffectID_DunmereMono, AAX_eStemFormat_Mono, cDunmere_PlugInID_Native_Mono,
                             cDunmere_PlugInID_AudioSuite_Mono, Dunmere_AlgorithmProcessFunctionM};
const EffectVariant kStereo = {kEffectID_DunmereStereo, AAX_eStemFormat_Stereo, cDunmere_PlugInID_Native_Stereo,
                               cDunmere_PlugInID_AudioSuite_Stereo, Dunmere_AlgorithmProcessFunctionS};

// Seven names added in this order, from the full name down to the three-letter one.
const char* const kEffectNames[] = {"Veltrane Dunmere", "Veltrane Dunmere", "Dunmere", "Dunmere", "Dnm", "Dnm", "Dnm"};

// Each call ties a field index of SDunmere_Alg_Context to something the host fills in. The meter
// count of 2 matches the two IDs in cDunmere_MeterID.
void describe_component(AAX_IComponentDescriptor& component) {
    component.AddAudioIn(eAlgFieldID_AudioIn);
    component.AddAudioOut(eAlgFieldID_AudioOut);
    component.AddAudioBufferLength(eAlgFieldID_BufferLength);
    component.AddMeters(eAlgFieldID_Meters, cDunmere_MeterID, 2);
    component.AddSampleRate(eAlgFieldID_SampleRate);
    // Nine 4-byte packets in context order: master bypass first, power last.
    for (AAX_CFieldIndex field = eAlgFieldID_MasterBypass; field <= eAlgFieldID_Power; ++field)
        component.AddDataInPort(field, 4, AAX_eDataInPortType_Buffered);
    // The size passed here is the one ResetFieldData checks exactly; a block of any other size
    // makes it answer cDunmere_ResetFieldData_BadBlock.
    component.AddPrivateData(eAlgFieldID_PrivateData, static_cast<int32_t>(cDunmere_EngineBlockSize),
                             AAX_ePrivateDataOptions_External);
}

// A meter needs its own property map; false when none could be had.
bool describe_meter(AAX_IEffectDescriptor& descriptor, AAX_CTypeID id, const char* name, AAX_EMeterType type) {
    AAX_IPropertyMap* meter = descriptor.NewPropertyMap();
    if (!meter) return false;
    meter->AddProperty(AAX_eProperty_Meter_Type, type);
    meter->AddProperty(AAX_eProperty_Meter_Orientation, AAX_eMeterOrientation_Default);
    descriptor.AddMeterDescription(id, name, meter);
    return true;
}

// Leaves the result alone when the descriptor or its component is missing.
void describe_effect(AAX_ICollection& collection, AAX_IEffectDescriptor* descriptor, const EffectVariant& variant,
                     AAX_Result& result) {
    if (!descriptor) return;
    AAX_IComponentDescriptor* component = descriptor->NewComponentDescriptor();
    if (!component) return;
    // Past this point the result is the null-object error unless the meters are described and
    // AddEffect answers.
    result = AAX_ERROR_NULL_OBJECT;

    for (const char* name : kEffectNames) descriptor->AddName(name);
    descriptor->AddCategory(AAX_ePlugInCategory_EQ);

    // The component's fields are described before its process callback is registered.
    describe_component(*component);
    AAX_IPropertyMap* properties = component->NewPropertyMap();
    // Without a property map no process callback is registered, but the component is still added
    // to the descriptor below.
    if (properties) {
        properties->AddProperty(AAX_eProperty_ManufacturerID, static_cast<AAX_CPropertyValue>(cDunmere_ManufacturerID));
        properties->AddProperty(AAX_eProperty_ProductID, static_cast<AAX_CPropertyValue>(cDunmere_ProductID));
        properties->AddProperty(AAX_eProperty_CanBypass, 1);
        properties->AddProperty(AAX_eProperty_InputStemFormat, variant.stemFormat);
        properties->AddProperty(AAX_eProperty_OutputStemFormat, variant.stemFormat);
        properties->AddProperty(AAX_eProperty_PlugInID_Native, static_cast<AAX_CPropertyValue>(variant.nativeID));
        properties->AddProperty(AAX_eProperty_PlugInID_AudioSuite,
                                static_cast<AAX_CPropertyValue>(variant.audioSuiteID));
        // Both variants share the same init callback; only the process callback differs.
        component->AddProcessProc_Native(variant.process, properties, Dunmere_AlgorithmInitFunction, nullptr, nullptr);
    }
    descriptor->AddComponent(component);
    // The host creates the parameter object and the GUI through these proc pointers.
    descriptor->AddProcPtr(reinterpret_cast<void*>(&Dunmere_Parameters::Create),
                           kAAX_ProcPtrID_Create_EffectParameters);
    descriptor->AddProcPtr(reinterpret_cast<void*>(&Dunmere_GUI_Create), kAAX_ProcPtrID_Create_EffectGUI);

    // A missing meter map returns before AddEffect, so the effect is not added and result keeps
    // the null-object error.
    if (!describe_meter(*descriptor, cDunmere_MeterID[0], "Input", AAX_eMeterType_Input)) return;
    if (!describe_meter(*descriptor, cDunmere_MeterID[1], "Output", AAX_eMeterType_Output)) return;
    result = collection.AddEffect(variant.effectID, descriptor);
}

} // namespace

// Returns whatever the last describe_effect call that got past its descriptor and component checks
// left in result. For example, if mono is added with result 0 and the stereo descriptor is null,
// the answer is 0. If the stereo meter map fails, the answer is the null-object error, even though
// mono was added.
AAX_Result GetEffectDescriptions(AAX_ICollection* outCollection) {
    if (!outCollection) return AAX_ERROR_NULL_OBJECT;
    // Both descriptors are requested before either is described; either may be null, and
    // describe_effect then skips it.
    AAX_IEffectDescriptor* mono = outCollection->NewDescriptor();
    AAX_IEffectDescriptor* stereo = outCollection->NewDescriptor();
    AAX_Result result = AAX_ERROR_NULL_OBJECT;

    describe_effect(*outCollection, mono, kMono, result);
    describe_effect(*outCollection, stereo, kStereo, result);

    // Collection-wide values are set whatever the two effects' results were.
    outCollection->SetManufacturerName("Veltrane DSP");
    outCollection->AddPackageName("Dunmere Plug-In");
    outCollection->AddPackageName("Dunmere");
    outCollection->AddPackageName("Dnm");
    outCollection->SetPackageVersion(1);
    return result;
}
