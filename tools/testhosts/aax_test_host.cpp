/*
 * Implements both halves of a test AAX host: the description side and the running instance. A
 * module describes itself into Collection through EffectDescriptor and ComponentDescriptor, which
 * record every declaration. The collection owns all descriptors and property maps, and can fail
 * the n-th request of each kind as its FailurePlan says. Instance then takes one registered effect
 * with exactly one component and one process procedure. It makes the parameter object through the
 * registered factory, lays out a context array indexed by field, and runs the init and process
 * callbacks over it. Packets the parameter object posts land in per-port 4-byte slots that the
 * context points at.
 */
#include "tools/testhosts/aax_test_host.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "AAX_Errors.h"

namespace aax_test {

// Duplicates are appended, not replaced, so GetProperty finds the first value added for a
// property.
AAX_Result PropertyMap::AddProperty(AAX_EProperty inProperty, AAX_CPropertyValue inValue) {
    entries.emplace_back(inProperty, inValue);
    return AAX_SUCCESS;
}

bool PropertyMap::GetProperty(AAX_EProperty inProperty, AAX_CPropertyValue* outValue) const {
    for (const auto& entry : entries) {
        if (entry.first == inProperty) {
            // A null outValue still reports whether the property is present.
            if (outValue) *outValue = entry.second;
            return true;
        }
    }
    return false;
}

// --- component ---

AAX_Result ComponentDescriptor::AddAudioIn(AAX_CFieldIndex inFieldIndex) {
    // Each Add records its call text for order checks and keeps the field index. Declaring the
    // same kind twice keeps only the last index, but both entries stay in calls.
    calls.push_back("audio_in " + std::to_string(inFieldIndex));
    audioIn = inFieldIndex;
    return AAX_SUCCESS;
}

AAX_Result ComponentDescriptor::AddAudioOut(AAX_CFieldIndex inFieldIndex) {
    calls.push_back("audio_out " + std::to_string(inFieldIndex));
    audioOut = inFieldIndex;
    return AAX_SUCCESS;
}

AAX_Result ComponentDescriptor::AddAudioBufferLength(AAX_CFieldIndex inFieldIndex) {
    calls.push_back("buffer_length " + std::to_string(inFieldIndex));
    bufferLength = inFieldIndex;
    return AAX_SUCCESS;
}

AAX_Result ComponentDescriptor::AddSampleRate(AAX_CFieldIndex inFieldIndex) {
    calls.push_back("sample_rate " + std::to_string(inFieldIndex));
    sampleRate = inFieldIndex;
    return AAX_SUCCESS;
}

AAX_Result ComponentDescriptor::AddMeters(AAX_CFieldIndex inFieldIndex, const AAX_CTypeID* inMeterIDs,
                                          uint32_t inMeterCount) {
    calls.push_back("meters " + std::to_string(inFieldIndex) + " " + std::to_string(inMeterCount));
    meters = inFieldIndex;
    // The IDs are copied, so the caller's array need not outlive the call.
    meterIDs.assign(inMeterIDs, inMeterIDs + inMeterCount);
    return AAX_SUCCESS;
}

AAX_Result ComponentDescriptor::AddDataInPort(AAX_CFieldIndex inFieldIndex, uint32_t inPacketSize,
                                              AAX_EDataInPortType inPortType) {
    // Recorded as field, size and type: field 0, 4 bytes, type 1 gives "port 0 4 1".
    calls.push_back("port " + std::to_string(inFieldIndex) + " " + std::to_string(inPacketSize) + " " +
                    std::to_string(inPortType));
    ports.push_back(DataInPort{inFieldIndex, inPacketSize, inPortType});
    return AAX_SUCCESS;
}

AAX_Result ComponentDescriptor::AddPrivateData(AAX_CFieldIndex inFieldIndex, int32_t inDataSize, uint32_t inOptions) {
    // The size is stored but left out of the call text, which holds only field and options.
    calls.push_back("private " + std::to_string(inFieldIndex) + " " + std::to_string(inOptions));
    privateField = inFieldIndex;
    privateSize = inDataSize;
    privateOptions = inOptions;
    return AAX_SUCCESS;
}

AAX_IPropertyMap* ComponentDescriptor::NewPropertyMap() {
    // The collection makes and owns the map and counts it against the failure plan; a planned
    // failure returns null.
    return mCollection.MakePropertyMap();
}

AAX_Result ComponentDescriptor::AddProcessProc_Native(AAX_CProcessProc inProcessProc, AAX_IPropertyMap* inProperties,
                                                      AAX_CInstanceInitProc inInstanceInitProc,
                                                      AAX_CBackgroundProc inBackgroundProc, AAX_CSelector* outProcID) {
    calls.push_back("process_proc");
    ProcessProc proc;
    proc.process = inProcessProc;
    proc.init = inInstanceInitProc;
    proc.background = inBackgroundProc;
    // The map is downcast without a check, so it must be one this collection made, or null.
    proc.properties = static_cast<const PropertyMap*>(inProperties);
    processProcs.push_back(proc);
    // The selector is the procedure's 1-based position: the first gives 1, the second 2.
    if (outProcID) *outProcID = static_cast<AAX_CSelector>(processProcs.size());
    return AAX_SUCCESS;
}

// --- effect ---

AAX_IComponentDescriptor* EffectDescriptor::NewComponentDescriptor() {
    // A planned failure returns null before anything is made. Otherwise the collection owns the
    // new component, so the pointer outlives this descriptor's use of it.
    if (mCollection.Fails(mCollection.mComponentCount, mCollection.mPlan.component)) return nullptr;
    mCollection.mComponents.push_back(std::make_unique<ComponentDescriptor>(mCollection));
    return mCollection.mComponents.back().get();
}

AAX_Result EffectDescriptor::AddComponent(AAX_IComponentDescriptor* inComponentDescriptor) {
    if (!inComponentDescriptor) return AAX_ERROR_NULL_OBJECT;
    // Only added components count for an instance; one made by NewComponentDescriptor but never
    // added is ignored by Instance.
    components.push_back(static_cast<ComponentDescriptor*>(inComponentDescriptor));
    return AAX_SUCCESS;
}

AAX_Result EffectDescriptor::AddName(const char* inPlugInName) {
    names.push_back(inPlugInName ? inPlugInName : "");
    return AAX_SUCCESS;
}

AAX_Result EffectDescriptor::AddCategory(uint32_t inCategory) {
    categories.push_back(inCategory);
    return AAX_SUCCESS;
}

AAX_Result EffectDescriptor::AddProcPtr(void* inProcPtr, AAX_CProcPtrID inProcID) {
    // A second pointer for the same ID replaces the first.
    procPtrs[inProcID] = inProcPtr;
    return AAX_SUCCESS;
}

AAX_IPropertyMap* EffectDescriptor::NewPropertyMap() {
    return mCollection.MakePropertyMap();
}

AAX_Result EffectDescriptor::AddMeterDescription(AAX_CTypeID inMeterID, const char* inMeterName,
                                                 AAX_IPropertyMap* inProperties) {
    // The name is copied, with null becoming empty. The map is downcast unchecked like the one in
    // AddProcessProc_Native.
    meters.push_back(
        MeterDescription{inMeterID, inMeterName ? inMeterName : "", static_cast<const PropertyMap*>(inProperties)});
    return AAX_SUCCESS;
}

// --- collection ---

bool Collection::Fails(int& counter, int planned) {
    // Counts every request, failing or not, and fails exactly when the count reaches the plan.
    // With plan 2, the first request succeeds, the second fails and the third succeeds again. Plan
    // 0 never matches, since the first count is already 1.
    return ++counter == planned;
}

PropertyMap* Collection::MakePropertyMap() {
    if (Fails(mPropertyMapCount, mPlan.propertyMap)) return nullptr;
    mPropertyMaps.push_back(std::make_unique<PropertyMap>());
    return mPropertyMaps.back().get();
}

AAX_IEffectDescriptor* Collection::NewDescriptor() {
    if (Fails(mDescriptorCount, mPlan.descriptor)) return nullptr;
    mDescriptors.push_back(std::make_unique<EffectDescriptor>(*this));
    return mDescriptors.back().get();
}

AAX_Result Collection::AddEffect(const char* inEffectID, AAX_IEffectDescriptor* inEffectDescriptor) {
    // Null arguments are refused before the duplicate check. A repeated ID is refused and the
    // first registration stays.
    if (!inEffectID || !inEffectDescriptor) return AAX_ERROR_NULL_OBJECT;
    if (Effect(inEffectID)) return AAX_ERROR_DUPLICATE_EFFECT_ID;
    // The descriptor is downcast unchecked, so it must come from NewDescriptor.
    effects.emplace_back(inEffectID, static_cast<const EffectDescriptor*>(inEffectDescriptor));
    return AAX_SUCCESS;
}

AAX_Result Collection::SetManufacturerName(const char* inPackageName) {
    manufacturerName = inPackageName ? inPackageName : "";
    return AAX_SUCCESS;
}

AAX_Result Collection::AddPackageName(const char* inPackageName) {
    packageNames.push_back(inPackageName ? inPackageName : "");
    return AAX_SUCCESS;
}

AAX_Result Collection::SetPackageVersion(uint32_t inVersion) {
    packageVersion = inVersion;
    return AAX_SUCCESS;
}

const EffectDescriptor* Collection::Effect(const std::string& inEffectID) const {
    // Linear search in registration order. Since AddEffect refuses duplicates, at most one entry
    // matches.
    for (const auto& effect : effects)
        if (effect.first == inEffectID) return effect.second;
    return nullptr;
}

// --- instance ---

namespace {

const ComponentDescriptor& OnlyComponent(const EffectDescriptor& inEffect) {
    // Throws unless there is exactly one added component holding exactly one process procedure,
    // the only shape an Instance can run.
    if (inEffect.components.size() != 1 || inEffect.components[0]->processProcs.size() != 1)
        throw std::runtime_error("effect needs exactly one component with one process procedure");
    return *inEffect.components[0];
}

} // namespace

// mProc is a copy of the procedure, so a live instance does not follow later changes to the
// descriptor's list.
Instance::Instance(const EffectDescriptor& inEffect, float inSampleRate,
                   const std::vector<std::pair<std::string, double>>& inInitialValues, size_t inPrivateOffset)
    : mComponent(OnlyComponent(inEffect)), mProc(mComponent.processProcs[0]), mSampleRate(inSampleRate) {
    auto create = inEffect.procPtrs.find(kAAX_ProcPtrID_Create_EffectParameters);
    // Throws when no parameter factory is registered. The object the factory makes is owned by the
    // instance and deleted in the destructor.
    if (create == inEffect.procPtrs.end() || !create->second) throw std::runtime_error("no parameter factory");
    mParameters = reinterpret_cast<AAX_IEffectParameters* (*)()>(create->second)();
    // The instance is its own controller, so the parameter object's PostPacket and GetSampleRate
    // calls land in this class.
    mParameters->Initialize(this);

    // The context size is one past the highest field in use; an undeclared field is -1 and adds
    // nothing. For example, audio in 1, audio out 2, port 0 and private data 5 give 6 slots.
    AAX_CFieldIndex fields = 0;
    for (AAX_CFieldIndex field : {mComponent.audioIn, mComponent.audioOut, mComponent.bufferLength,
                                  mComponent.sampleRate, mComponent.meters, mComponent.privateField})
        fields = std::max(fields, field + 1);
    for (const DataInPort& port : mComponent.ports) fields = std::max(fields, port.field + 1);
    // Slots stay null until a role fills them. The audio slots are filled per block in
    // PrepareContext.
    mContext.assign(static_cast<size_t>(fields), nullptr);
    mPortStorage.assign(static_cast<size_t>(fields), 0u);
    // Each port slot points into mPortStorage, so that vector must not be resized after this, or
    // these pointers would dangle.
    for (const DataInPort& port : mComponent.ports) mContext[port.field] = &mPortStorage[port.field];
    if (mComponent.sampleRate >= 0) mContext[mComponent.sampleRate] = &mSampleRate;
    // The meter slot gets the array of two float pointers, each aimed at one entry of
    // mMeterValues.
    if (mComponent.meters >= 0) mContext[mComponent.meters] = mMeterPointers;
    if (mComponent.bufferLength >= 0) mContext[mComponent.bufferLength] = &mBufferLength;

    // Initial values go through the plug-in's own setter, and any refusal throws with the
    // parameter's identifier.
    for (const auto& value : inInitialValues)
        if (mParameters->SetParameterNormalizedValue(value.first.c_str(), value.second) != AAX_SUCCESS)
            throw std::runtime_error("initial value refused: " + value.first);
    // The first packets carry every parameter's initial value.
    mParameters->GenerateCoefficients();

    if (mComponent.privateField >= 0) {
        size_t size = static_cast<size_t>(mComponent.privateSize);
        // The allocation is inPrivateOffset bytes larger and 16-aligned, and the block starts at
        // that offset: offset 4 puts it 4 bytes past a boundary. A size of 0 still asks for one
        // byte.
        mPrivateMemory = ::operator new(inPrivateOffset + (size ? size : 1), std::align_val_t(16));
        mPrivate = static_cast<unsigned char*>(mPrivateMemory) + inPrivateOffset;
        std::memset(mPrivate, 0xA5, size); // the host's memory is not cleared
        mContext[mComponent.privateField] = mPrivate;
        // ResetFieldData must set every byte the plug-in relies on. Its result is kept for
        // ResetResult rather than checked.
        mResetResult = mParameters->ResetFieldData(mComponent.privateField, mPrivate,
                                                   static_cast<uint32_t>(mComponent.privateSize));
    }
    // Init runs last, once packets from GenerateCoefficients are stored and the private block is
    // reset.
    if (mProc.init) mProc.init(mContext.data(), AAX_eComponentInstanceInitAction_AddingNewInstance);
}

Instance::~Instance() {
    // The removing action runs first, while the context and private block still exist; the
    // parameter object goes last.
    if (mProc.init) mProc.init(mContext.data(), AAX_eComponentInstanceInitAction_RemovingInstance);
    if (mPrivateMemory) ::operator delete(mPrivateMemory, std::align_val_t(16));
    mParameters->Uninitialize();
    delete mParameters;
}

AAX_Result Instance::PostPacket(AAX_CFieldIndex inFieldIndex, const void* inPayload, uint32_t inPayloadSize) {
    auto port = std::find_if(mComponent.ports.begin(), mComponent.ports.end(),
                             [&](const DataInPort& p) { return p.field == inFieldIndex; });
    // A packet is accepted only for a declared port whose declared size and payload size are both
    // 4. Any other size, a null payload or an undeclared field gives AAX_ERROR_INVALID_ARGUMENT.
    if (port == mComponent.ports.end() || !inPayload || inPayloadSize != port->packetSize || inPayloadSize != 4)
        return AAX_ERROR_INVALID_ARGUMENT;
    // Stored raw, overwriting the slot, so the process callback and PortBits see only the latest
    // packet.
    std::memcpy(&mPortStorage[inFieldIndex], inPayload, 4);
    return AAX_SUCCESS;
}

AAX_Result Instance::GetSampleRate(AAX_CSampleRate* outSampleRate) const {
    if (!outSampleRate) return AAX_ERROR_NULL_OBJECT;
    *outSampleRate = mSampleRate;
    return AAX_SUCCESS;
}

uint32_t Instance::PortBits(AAX_CFieldIndex inFieldIndex) const {
    // at() throws std::out_of_range for a field past the end of the context.
    return mPortStorage.at(inFieldIndex);
}

float Instance::PortFloat(AAX_CFieldIndex inFieldIndex) const {
    float value;
    // The 4 stored bytes are reread as a float through memcpy, so a posted 1.0f reads back as
    // 1.0f.
    std::memcpy(&value, &mPortStorage.at(inFieldIndex), sizeof value);
    return value;
}

void Instance::PokePort(AAX_CFieldIndex inFieldIndex, const void* inBytes) {
    // Exactly 4 bytes are read from inBytes, so it must hold at least that many.
    std::memcpy(&mPortStorage.at(inFieldIndex), inBytes, 4);
}

void Instance::PrepareContext(const std::vector<const float*>& inInputs, const std::vector<float*>& inOutputs,
                              int32_t inFrames) {
    // Coefficients are generated first so that packets from pending parameter changes reach port
    // storage before the callback reads it.
    mParameters->GenerateCoefficients();
    // The caller's pointer lists are copied into members so the arrays the context points at stay
    // valid through the process call.
    mInputs = inInputs;
    mOutputs = inOutputs;
    mBufferLength = inFrames;
    if (mComponent.audioIn >= 0) mContext[mComponent.audioIn] = mInputs.data();
    if (mComponent.audioOut >= 0) mContext[mComponent.audioOut] = mOutputs.data();
}

void Instance::Process(const std::vector<const float*>& inInputs, const std::vector<float*>& inOutputs,
                       int32_t inFrames) {
    PrepareContext(inInputs, inOutputs, inFrames);
    // The callback takes a begin/end range of context pointers; a single instance is a range of
    // one.
    void* instances[1] = {mContext.data()};
    mProc.process(instances, instances + 1);
}

void Instance::ProcessTogether(const std::vector<Instance*>& inInstances, int32_t inFrames,
                               const std::vector<std::vector<const float*>>& inInputs,
                               const std::vector<std::vector<float*>>& inOutputs) {
    // Instance i uses inInputs[i] and inOutputs[i], so both lists need at least as many entries as
    // inInstances.
    std::vector<void*> contexts;
    for (size_t i = 0; i < inInstances.size(); ++i) {
        inInstances[i]->PrepareContext(inInputs[i], inOutputs[i], inFrames);
        contexts.push_back(inInstances[i]->mContext.data());
    }
    // All contexts go through the first instance's procedure in one call; an empty list does
    // nothing.
    if (!contexts.empty()) inInstances[0]->mProc.process(contexts.data(), contexts.data() + contexts.size());
}

std::vector<unsigned char> Instance::SaveChunk() const {
    int32_t count = 0;
    AAX_CTypeID id = 0;
    uint32_t size = 0;
    // Only the first chunk is saved. No chunk, or any failing call, gives an empty vector.
    if (mParameters->GetNumberOfChunks(&count) != AAX_SUCCESS || count < 1 ||
        mParameters->GetChunkIDFromIndex(0, &id) != AAX_SUCCESS || mParameters->GetChunkSize(id, &size) != AAX_SUCCESS)
        return {};
    // Room for the header, the reported size and one spare byte, zero-filled. The plug-in may
    // write less: size 100 with fSize set to 80 trims the result to header plus 80.
    std::vector<unsigned char> stored(sizeof(AAX_SPlugInChunkHeader) + size + 1, 0);
    AAX_SPlugInChunk* chunk = reinterpret_cast<AAX_SPlugInChunk*>(stored.data());
    // fSize tells the plug-in how much data room the block has before GetChunk fills it.
    chunk->fSize = static_cast<int32_t>(size);
    if (mParameters->GetChunk(id, chunk) != AAX_SUCCESS) return {};
    stored.resize(sizeof(AAX_SPlugInChunkHeader) + static_cast<size_t>(chunk->fSize));
    return stored;
}

AAX_Result Instance::RestoreChunk(const std::vector<unsigned char>& inStored) {
    // Anything shorter than a header is refused outright.
    if (inStored.size() < sizeof(AAX_SPlugInChunkHeader)) return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    // Copy into a block of the chunk's own layout with room for fData[1].
    std::vector<unsigned char> block(inStored);
    // Padding by a whole chunk struct keeps reads of the header and of fData inside the block,
    // even for an empty payload.
    block.resize(inStored.size() + sizeof(AAX_SPlugInChunk), 0);
    const AAX_SPlugInChunk* chunk = reinterpret_cast<const AAX_SPlugInChunk*>(block.data());
    // A real host never hands over more than it stored.
    if (chunk->fSize < 0 || sizeof(AAX_SPlugInChunkHeader) + static_cast<size_t>(chunk->fSize) > inStored.size())
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    // At this point the chunk's declared size fits within what was stored.
    return mParameters->SetChunk(chunk->fChunkID, chunk);
}

} // namespace aax_test
