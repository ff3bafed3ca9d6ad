// A small VST 3 host for the tests: loads the plug-in the way hosts do (the
// Linux test bundle, or the Windows DLL under Wine; plugin_module.h), reaches the classes only
// through GetPluginFactory, and provides the host objects the plug-in talks
// to (application, messages, component handler, parameter queues, streams)
// and a fake editor platform.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/vst3/fobject.h"
#include "sdk/vst3/iplugview.h"
#include "sdk/vst3/ivstaudioprocessor.h"
#include "sdk/vst3/ivsteditcontroller.h"
#include "sdk/vst3/memorystream.h"
#include "tools/testhosts/plugin_module.h"
#include "vst3/CPlugEditorPlatform.h"

namespace vst3test {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Releases an interface pointer when it goes out of scope.
template <class T> struct Ref {
    T* p = nullptr;
    Ref() = default;
    explicit Ref(T* ptr) : p(ptr) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    Ref(Ref&& o) noexcept : p(o.p) { o.p = nullptr; }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            reset();
            p = o.p;
            o.p = nullptr;
        }
        return *this;
    }
    ~Ref() { reset(); }
    void reset() {
        if (p != nullptr) p->release();
        p = nullptr;
    }
    T* operator->() const { return p; }
    T* get() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// Queries obj for I; null when it does not answer.
template <class I> Ref<I> query(FUnknown* obj) {
    void* out = nullptr;
    if (obj == nullptr || obj->queryInterface(I::iid.data(), &out) != kResultOk) return Ref<I>();
    return Ref<I>(static_cast<I*>(out));
}

// The plug-in's class ids, from their four words.
constexpr UID kProcessorCid = make_uid(0xD7B3BCE7, 0xED864603, 0x8EBAD56F, 0x10785645);
constexpr UID kControllerCid = make_uid(0x3B8D19DC, 0x83DD4569, 0x96707596, 0xE806D54F);

// The loaded plug-in module.
struct Module {
    std::unique_ptr<PluginModule> library;
    std::string path;
    IPluginFactory*(PLUGIN_API* getFactory)() = nullptr;
    // The platform's load and unload entry points: ModuleEntry (with the
    // module's handle) and ModuleExit on Linux, InitDll and ExitDll on Windows.
    std::function<bool()> init;
    std::function<bool()> exit;
    // Installs a test's editor platform (Linux test module only; null elsewhere).
    void (*setEditorPlatform)(const CPlugEditorPlatform*) = nullptr;
};
// Loads the module once per process and calls its load entry point; fails
// the test process with a message when it cannot.
const Module& module();
// Loads the module once more, as a second host in the process would, without
// calling any entry point. Null, with *error set, when it cannot.
std::unique_ptr<Module> load_module(std::string* error);
Ref<IPluginFactory> factory();

std::string to_utf8(const char16* s);

class HostApplication : public FObject, public IHostApplication {
public:
    DUNMERE_FOBJECT_REFCOUNT
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    tresult PLUGIN_API getName(String128 name) override;
    tresult PLUGIN_API createInstance(TUID cid, TUID iid, void** obj) override;
};

// Everything the controller reports to the host, in order.
struct HandlerCall {
    enum Kind { kBegin, kPerform, kEnd, kProgramListChange } kind;
    ParamID id;       // list id for kProgramListChange
    ParamValue value; // program index for kProgramListChange
};

class ComponentHandler : public FObject, public IComponentHandler, public IUnitHandler {
public:
    DUNMERE_FOBJECT_REFCOUNT
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    tresult PLUGIN_API beginEdit(ParamID id) override;
    tresult PLUGIN_API performEdit(ParamID id, ParamValue value) override;
    tresult PLUGIN_API endEdit(ParamID id) override;
    tresult PLUGIN_API restartComponent(int32 flags) override;
    tresult PLUGIN_API notifyUnitSelection(UnitID unitId) override;
    tresult PLUGIN_API notifyProgramListChange(ProgramListID listId, int32 programIndex) override;

    std::vector<HandlerCall> calls;
};

class ParamQueue : public FObject, public IParamValueQueue {
public:
    explicit ParamQueue(ParamID id) : paramId(id) {}
    DUNMERE_FOBJECT_REFCOUNT
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    ParamID PLUGIN_API getParameterId() override { return paramId; }
    int32 PLUGIN_API getPointCount() override { return static_cast<int32>(points.size()); }
    tresult PLUGIN_API getPoint(int32 index, int32& offset, ParamValue& value) override;
    tresult PLUGIN_API addPoint(int32 offset, ParamValue value, int32& index) override;

    ParamID paramId;
    std::vector<std::pair<int32, ParamValue>> points;
    bool failGetPoint = false;
};

class ParamChanges : public FObject, public IParameterChanges {
public:
    ~ParamChanges() override;
    DUNMERE_FOBJECT_REFCOUNT
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    int32 PLUGIN_API getParameterCount() override { return static_cast<int32>(queues.size()); }
    IParamValueQueue* PLUGIN_API getParameterData(int32 index) override;
    IParamValueQueue* PLUGIN_API addParameterData(const ParamID& id, int32& index) override;

    // Adds a queue for id with the given points (offsets 0, 1, 2, ...).
    ParamQueue* add(ParamID id, std::initializer_list<ParamValue> values);
    std::vector<ParamQueue*> queues; // owned
};

// Both halves, initialised, handler set, connected; torn down in order by the
// destructor. From the test bundle's factory unless another is given.
struct PluginPair {
    explicit PluginPair(Ref<IPluginFactory> f = factory());
    ~PluginPair();
    Ref<HostApplication> host;
    Ref<ComponentHandler> handler;
    Ref<IComponent> component;
    Ref<IAudioProcessor> processor;
    Ref<IEditController> controller;
};

// A test tone at 48 kHz: freq plus a fixed 3.1 kHz partial.
std::vector<float> test_signal(int frames, float freq, float phase);

// Audio buffers for one bus in and one out, processed in blocks; the inputs
// are test tones, one per channel, the outputs start at 9.
struct Audio {
    std::vector<std::vector<float>> in, out;
    std::vector<float*> inPtr, outPtr;
    AudioBusBuffers inBus{}, outBus{};

    Audio(int inChannels, int outChannels, int frames);
    // Processes frames [from, from + n) with the given changes (may be null).
    tresult process(IAudioProcessor* p, int from, int n, IParameterChanges* changes);
};

// A state stream holding the given bytes.
Ref<MemoryStream> stream_of(const std::vector<uint8>& bytes);
std::vector<uint8> state_bytes(const std::vector<float>& values);
std::vector<uint8> stream_bytes(MemoryStream* s);

// A fake editor platform that records what the plug-view asks of it.
struct FakeEditor {
    void* parent;
    int32 width, height;
    CPlugEditorValues values;
    std::vector<std::string> log; // "param 3 0.5", "program 2 Warm Vox", "size <width> <height>"
    bool closed = false;
};

struct FakePlatform {
    FakePlatform(const char* type = "FakeWindow", float scale = 1.0f);
    ~FakePlatform(); // uninstalls the table
    void install();

    CPlugEditorPlatform table;
    float scale;
    std::vector<std::unique_ptr<FakeEditor>> editors;
    std::vector<std::string> calls; // every call in order, across editors
    FakeEditor* last() { return editors.empty() ? nullptr : editors.back().get(); }
    int openCount() const;
};

} // namespace vst3test
