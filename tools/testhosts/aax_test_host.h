// A small AAX host for the tests: it collects the effect descriptions,
// creates instances from them, posts parameter packets into each instance's
// algorithm context, runs the init and process callbacks and saves and
// restores the controls chunk, as a real host would.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AAX_ICollection.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IController.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IPropertyMap.h"

namespace aax_test {

class PropertyMap : public AAX_IPropertyMap {
public:
    AAX_Result AddProperty(AAX_EProperty inProperty, AAX_CPropertyValue inValue) override;
    bool GetProperty(AAX_EProperty inProperty, AAX_CPropertyValue* outValue) const override;
    std::vector<std::pair<int32_t, int32_t>> entries; // in the order added
};

struct DataInPort {
    AAX_CFieldIndex field;
    uint32_t packetSize;
    AAX_EDataInPortType type;
};

struct ProcessProc {
    AAX_CProcessProc process = nullptr;
    AAX_CInstanceInitProc init = nullptr;
    AAX_CBackgroundProc background = nullptr;
    const PropertyMap* properties = nullptr;
};

// Lets a test make the n-th request for an object fail (counted from 1 over
// the whole collection); 0 never fails.
struct FailurePlan {
    int descriptor = 0;
    int component = 0;
    int propertyMap = 0;
};

class Collection;

class ComponentDescriptor : public AAX_IComponentDescriptor {
public:
    explicit ComponentDescriptor(Collection& inCollection) : mCollection(inCollection) {}
    using AAX_IComponentDescriptor::AddProcessProc_Native;

    AAX_Result AddAudioIn(AAX_CFieldIndex inFieldIndex) override;
    AAX_Result AddAudioOut(AAX_CFieldIndex inFieldIndex) override;
    AAX_Result AddAudioBufferLength(AAX_CFieldIndex inFieldIndex) override;
    AAX_Result AddSampleRate(AAX_CFieldIndex inFieldIndex) override;
    AAX_Result AddMeters(AAX_CFieldIndex inFieldIndex, const AAX_CTypeID* inMeterIDs, uint32_t inMeterCount) override;
    AAX_Result AddDataInPort(AAX_CFieldIndex inFieldIndex, uint32_t inPacketSize,
                             AAX_EDataInPortType inPortType) override;
    AAX_Result AddPrivateData(AAX_CFieldIndex inFieldIndex, int32_t inDataSize, uint32_t inOptions) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result AddProcessProc_Native(AAX_CProcessProc inProcessProc, AAX_IPropertyMap* inProperties,
                                     AAX_CInstanceInitProc inInstanceInitProc, AAX_CBackgroundProc inBackgroundProc,
                                     AAX_CSelector* outProcID) override;

    // Every declaration in the order made: "audio_in 11", "port 0 4 1", ...
    std::vector<std::string> calls;
    AAX_CFieldIndex audioIn = -1, audioOut = -1, bufferLength = -1, sampleRate = -1, meters = -1;
    std::vector<AAX_CTypeID> meterIDs;
    std::vector<DataInPort> ports;
    AAX_CFieldIndex privateField = -1;
    int32_t privateSize = 0;
    uint32_t privateOptions = 0;
    std::vector<ProcessProc> processProcs;

private:
    Collection& mCollection;
};

struct MeterDescription {
    AAX_CTypeID id;
    std::string name;
    const PropertyMap* properties;
};

class EffectDescriptor : public AAX_IEffectDescriptor {
public:
    explicit EffectDescriptor(Collection& inCollection) : mCollection(inCollection) {}

    AAX_IComponentDescriptor* NewComponentDescriptor() override;
    AAX_Result AddComponent(AAX_IComponentDescriptor* inComponentDescriptor) override;
    AAX_Result AddName(const char* inPlugInName) override;
    AAX_Result AddCategory(uint32_t inCategory) override;
    AAX_Result AddProcPtr(void* inProcPtr, AAX_CProcPtrID inProcID) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result AddMeterDescription(AAX_CTypeID inMeterID, const char* inMeterName,
                                   AAX_IPropertyMap* inProperties) override;

    std::vector<std::string> names;
    std::vector<uint32_t> categories;
    std::vector<ComponentDescriptor*> components; // added ones, owned by the collection
    std::map<AAX_CProcPtrID, void*> procPtrs;
    std::vector<MeterDescription> meters;

private:
    Collection& mCollection;
};

class Collection : public AAX_ICollection {
public:
    explicit Collection(FailurePlan inPlan = FailurePlan()) : mPlan(inPlan) {}

    AAX_IEffectDescriptor* NewDescriptor() override;
    AAX_Result AddEffect(const char* inEffectID, AAX_IEffectDescriptor* inEffectDescriptor) override;
    AAX_Result SetManufacturerName(const char* inPackageName) override;
    AAX_Result AddPackageName(const char* inPackageName) override;
    AAX_Result SetPackageVersion(uint32_t inVersion) override;

    // The registered effect of that identifier, or null.
    const EffectDescriptor* Effect(const std::string& inEffectID) const;

    std::vector<std::pair<std::string, const EffectDescriptor*>> effects; // in the order added
    std::string manufacturerName;
    std::vector<std::string> packageNames;
    uint32_t packageVersion = 0;

private:
    friend class EffectDescriptor;
    friend class ComponentDescriptor;
    bool Fails(int& counter, int planned);
    PropertyMap* MakePropertyMap();

    FailurePlan mPlan;
    int mDescriptorCount = 0, mComponentCount = 0, mPropertyMapCount = 0;
    std::vector<std::unique_ptr<EffectDescriptor>> mDescriptors;
    std::vector<std::unique_ptr<ComponentDescriptor>> mComponents;
    std::vector<std::unique_ptr<PropertyMap>> mPropertyMaps;
};

// One instance of a registered effect with its parameter object, context and
// private block.
class Instance : public AAX_IController {
public:
    // inInitialValues are set (as normalised values) before the first packets
    // and the init callback, as a host restoring a session does. The private
    // block starts inPrivateOffset bytes past a 16-byte boundary: a host
    // aligns it as it likes.
    Instance(const EffectDescriptor& inEffect, float inSampleRate,
             const std::vector<std::pair<std::string, double>>& inInitialValues = {}, size_t inPrivateOffset = 0);
    ~Instance() override;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    AAX_Result PostPacket(AAX_CFieldIndex inFieldIndex, const void* inPayload, uint32_t inPayloadSize) override;
    AAX_Result GetSampleRate(AAX_CSampleRate* outSampleRate) const override;

    AAX_IEffectParameters& Parameters() { return *mParameters; }
    // Result of the host's ResetFieldData call on the private block.
    AAX_Result ResetResult() const { return mResetResult; }
    void* PrivateData() const { return mPrivate; }
    void* Context() { return mContext.data(); }
    // The raw 4 bytes last posted to a data port.
    uint32_t PortBits(AAX_CFieldIndex inFieldIndex) const;
    float PortFloat(AAX_CFieldIndex inFieldIndex) const;
    // Overwrites a port's 4 bytes as a host with its own idea of a value would;
    // it stays until the parameter posts its next packet.
    void PokePort(AAX_CFieldIndex inFieldIndex, const void* inBytes);

    // Sends pending packets, then runs the process callback over one block.
    void Process(const std::vector<const float*>& inInputs, const std::vector<float*>& inOutputs, int32_t inFrames);
    // Runs one process call over several instances of the same effect.
    static void ProcessTogether(const std::vector<Instance*>& inInstances, int32_t inFrames,
                                const std::vector<std::vector<const float*>>& inInputs,
                                const std::vector<std::vector<float*>>& inOutputs);

    std::vector<unsigned char> SaveChunk() const; // header and data, as stored
    AAX_Result RestoreChunk(const std::vector<unsigned char>& inStored);

private:
    void PrepareContext(const std::vector<const float*>& inInputs, const std::vector<float*>& inOutputs,
                        int32_t inFrames);

    const ComponentDescriptor& mComponent;
    ProcessProc mProc;
    AAX_IEffectParameters* mParameters = nullptr;
    float mSampleRate;
    std::vector<void*> mContext;
    std::vector<uint32_t> mPortStorage;
    void* mPrivateMemory = nullptr; // 16-byte aligned, holds the block
    void* mPrivate = nullptr;
    AAX_Result mResetResult = 0;
    std::vector<const float*> mInputs;
    std::vector<float*> mOutputs;
    int32_t mBufferLength = 0;
    float mMeterValues[2] = {0.0f, 0.0f};
    float* mMeterPointers[2] = {&mMeterValues[0], &mMeterValues[1]};
};

} // namespace aax_test
