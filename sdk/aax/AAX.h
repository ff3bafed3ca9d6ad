// Core types and constants of our AAX interface layer. The names follow the
// vendor SDK so that the SDK itself can take this layer's place on the
// Windows and macOS builds without changes to the adapter.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define AAX_CALLBACK __cdecl
#else
#define AAX_CALLBACK
#endif

typedef int32_t AAX_Result;
typedef uint32_t AAX_CTypeID;
typedef int32_t AAX_CFieldIndex;
typedef const char* AAX_CParamID;
typedef int32_t AAX_CPropertyValue;
typedef float AAX_CSampleRate;
typedef uint32_t AAX_CProcPtrID;
typedef uint32_t AAX_CSelector;

// Field index of a member of an algorithm context: every field is one pointer.
#define AAX_FIELD_INDEX(aContextType, aMember)                                                                         \
    (static_cast<AAX_CFieldIndex>(offsetof(aContextType, aMember) / sizeof(void*)))

// Identifier of the host's bypass parameter.
#define cDefaultMasterBypassID "MasterBypassID"

enum AAX_EProcPtrID : AAX_CProcPtrID {
    kAAX_ProcPtrID_Create_EffectParameters = 0,
    kAAX_ProcPtrID_Create_EffectGUI = 1
};

enum AAX_EComponentInstanceInitAction : int32_t {
    AAX_eComponentInstanceInitAction_AddingNewInstance = 0,
    AAX_eComponentInstanceInitAction_RemovingInstance = 1,
    AAX_eComponentInstanceInitAction_ResetInstance = 2
};

enum AAX_EDataInPortType : int32_t {
    AAX_eDataInPortType_Unbuffered = 0,
    AAX_eDataInPortType_Buffered = 1,
    AAX_eDataInPortType_Incremental = 2
};

enum AAX_EPrivateDataOptions : uint32_t {
    AAX_ePrivateDataOptions_DefaultOptions = 0,
    AAX_ePrivateDataOptions_KeepOnReset = 1,
    AAX_ePrivateDataOptions_External = 2
};

enum AAX_EParameterType : int32_t { AAX_eParameterType_Discrete = 0, AAX_eParameterType_Continuous = 1 };

enum AAX_EPlugInCategory : uint32_t { AAX_ePlugInCategory_None = 0, AAX_ePlugInCategory_EQ = 1 };

enum AAX_EStemFormat : int32_t { AAX_eStemFormat_Mono = 0x00001, AAX_eStemFormat_Stereo = 0x10002 };

enum AAX_EProperty : int32_t {
    AAX_eProperty_ManufacturerID = 11,
    AAX_eProperty_ProductID = 12,
    AAX_eProperty_PlugInID_Native = 13,
    AAX_eProperty_PlugInID_AudioSuite = 14,
    AAX_eProperty_InputStemFormat = 51,
    AAX_eProperty_OutputStemFormat = 52,
    AAX_eProperty_CanBypass = 60,
    AAX_eProperty_Meter_Type = 200,
    AAX_eProperty_Meter_Orientation = 201
};

enum AAX_EMeterType : int32_t { AAX_eMeterType_Input = 0, AAX_eMeterType_Output = 1 };

enum AAX_EMeterOrientation : int32_t { AAX_eMeterOrientation_Default = 0 };

// Generic callback shapes the host stores; AddProcessProc_Native takes the
// typed forms and converts.
typedef void(AAX_CALLBACK* AAX_CProcessProc)(void* const inInstancesBegin[], const void* inInstancesEnd);
typedef int32_t(AAX_CALLBACK* AAX_CInstanceInitProc)(const void* inInstanceContextPtr,
                                                     AAX_EComponentInstanceInitAction inAction);
typedef int32_t(AAX_CALLBACK* AAX_CBackgroundProc)();

struct AAX_Point {
    float vert;
    float horz;
};

// A block of saved state as the host stores it. The host allocates
// sizeof(AAX_SPlugInChunkHeader) + the chunk's size; fSize counts fData only.
struct AAX_SPlugInChunkHeader {
    int32_t fSize;
    int32_t fVersion;
    AAX_CTypeID fManufacturerID;
    AAX_CTypeID fProductID;
    AAX_CTypeID fPlugInID;
    AAX_CTypeID fChunkID;
    unsigned char fName[32];
};

struct AAX_SPlugInChunk {
    int32_t fSize;
    int32_t fVersion;
    AAX_CTypeID fManufacturerID;
    AAX_CTypeID fProductID;
    AAX_CTypeID fPlugInID;
    AAX_CTypeID fChunkID;
    unsigned char fName[32];
    char fData[1];
};
