/*
 * Supplies the shared pieces of the VST3 tests: the module is loaded once per process, and
 * PluginPair builds a processor and controller from its factory, initializes both with a
 * HostApplication, hands the controller a recording ComponentHandler and connects the two both
 * ways. ParamChanges, ParamQueue and Audio feed process calls, and the state helpers turn floats
 * and streams into bytes. FakePlatform gives the module an editor table whose callbacks log into
 * its calls. Any setup failure goes through fatal and aborts the process.
 */
#include "tools/testhosts/vst3_test_host.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "sdk/vst3/ustring.h"

namespace vst3test {

namespace {

// Keeps each value kind in its own map, so an id set as an int is not found by getFloat; every
// getter answers kResultFalse for an id never set.
class HostAttributes : public FObject, public IAttributeList {
public:
    DUNMERE_FOBJECT_REFCOUNT
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override {
        if (answer<IAttributeList>(iid, this, obj)) return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult PLUGIN_API setInt(AttrID id, int64 v) override {
        ints[id] = v;
        return kResultOk;
    }
    tresult PLUGIN_API getInt(AttrID id, int64& v) override {
        auto it = ints.find(id);
        if (it == ints.end()) return kResultFalse;
        v = it->second;
        return kResultOk;
    }
    tresult PLUGIN_API setFloat(AttrID id, double v) override {
        floats[id] = v;
        return kResultOk;
    }
    tresult PLUGIN_API getFloat(AttrID id, double& v) override {
        auto it = floats.find(id);
        if (it == floats.end()) return kResultFalse;
        v = it->second;
        return kResultOk;
    }
    tresult PLUGIN_API setString(AttrID id, const TChar* s) override {
        // A null string is stored as empty, so a later getString still succeeds.
        strings[id] = s != nullptr ? std::u16string(s) : std::u16string();
        return kResultOk;
    }
    tresult PLUGIN_API getString(AttrID id, TChar* s, uint32 sizeInBytes) override {
        auto it = strings.find(id);
        if (it == strings.end()) return kResultFalse;
        // The size arrives in bytes and str16_copy takes characters: 256 bytes give a limit of 128
        // TChar.
        str16_copy(s, it->second.c_str(), static_cast<int32>(sizeInBytes / sizeof(TChar)));
        return kResultOk;
    }
    tresult PLUGIN_API setBinary(AttrID id, const void* data, uint32 size) override {
        const auto* p = static_cast<const uint8*>(data);
        binaries[id] = std::vector<uint8>(p, p + size);
        return kResultOk;
    }
    tresult PLUGIN_API getBinary(AttrID id, const void*& data, uint32& size) override {
        auto it = binaries.find(id);
        if (it == binaries.end()) return kResultFalse;
        // The pointer is into the stored vector, so it stays valid only until the same id is set
        // again or the list is destroyed.
        data = it->second.data();
        size = static_cast<uint32>(it->second.size());
        return kResultOk;
    }

private:
    std::map<std::string, int64> ints;
    std::map<std::string, double> floats;
    std::map<std::string, std::u16string> strings;
    std::map<std::string, std::vector<uint8>> binaries;
};

class HostMessage : public FObject, public IMessage {
public:
    HostMessage() : attributes(new HostAttributes) {}
    // The message owns its attribute list and releases it with itself.
    ~HostMessage() override { attributes->release(); }
    DUNMERE_FOBJECT_REFCOUNT
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override {
        if (answer<IMessage>(iid, this, obj)) return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    FIDString PLUGIN_API getMessageID() override { return id.c_str(); }
    // A null id becomes empty, so getMessageID never returns null.
    void PLUGIN_API setMessageID(FIDString newId) override { id = newId != nullptr ? newId : ""; }
    IAttributeList* PLUGIN_API getAttributes() override { return attributes; }

private:
    std::string id;
    HostAttributes* attributes;
};

void fatal(const std::string& what) {
    std::fprintf(stderr, "vst3 test host: %s\n", what.c_str());
    std::abort();
}

} // namespace

const Module& module() {
    // A function-local static: the first call loads and initializes the module, later calls share
    // it, and any failure aborts instead of returning.
    static const std::unique_ptr<Module> m = [] {
        std::string error;
        std::unique_ptr<Module> loaded = load_module(&error);
        if (!loaded) fatal(error);
        if (!loaded->init()) fatal("the module's load entry point failed");
        return loaded;
    }();
    return *m;
}

Ref<IPluginFactory> factory() {
    return Ref<IPluginFactory>(module().getFactory());
}

std::string to_utf8(const char16* s) {
    char out[512];
    // The buffer's size in bytes bounds the conversion.
    str16_to_8(out, s, sizeof(out));
    return out;
}

tresult PLUGIN_API HostApplication::queryInterface(const TUID iid, void** obj) {
    if (answer<IHostApplication>(iid, this, obj)) return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult PLUGIN_API HostApplication::getName(String128 name) {
    str8_to_16(name, "Dunmere test host", 128);
    return kResultOk;
}

tresult PLUGIN_API HostApplication::createInstance(TUID cid, TUID iid, void** obj) {
    // Only a message is made, and only when class and interface id are both IMessage; anything
    // else yields null and kNoInterface.
    if (IMessage::iid.equals(cid) && IMessage::iid.equals(iid)) {
        *obj = static_cast<IMessage*>(new HostMessage);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

tresult PLUGIN_API ComponentHandler::queryInterface(const TUID iid, void** obj) {
    if (answer<IComponentHandler>(iid, this, obj)) return kResultOk;
    if (answer<IUnitHandler>(iid, this, obj)) return kResultOk;
    return FObject::queryInterface(iid, obj);
}
tresult PLUGIN_API ComponentHandler::beginEdit(ParamID id) {
    // Each edit call is appended in arrival order; restartComponent and notifyUnitSelection are
    // accepted without a record.
    calls.push_back({HandlerCall::kBegin, id, 0});
    return kResultOk;
}
tresult PLUGIN_API ComponentHandler::performEdit(ParamID id, ParamValue v) {
    calls.push_back({HandlerCall::kPerform, id, v});
    return kResultOk;
}
tresult PLUGIN_API ComponentHandler::endEdit(ParamID id) {
    calls.push_back({HandlerCall::kEnd, id, 0});
    return kResultOk;
}
tresult PLUGIN_API ComponentHandler::restartComponent(int32) {
    return kResultOk;
}
tresult PLUGIN_API ComponentHandler::notifyUnitSelection(UnitID) {
    return kResultOk;
}
tresult PLUGIN_API ComponentHandler::notifyProgramListChange(ProgramListID list, int32 index) {
    // The list id goes in the parameter slot and the program index in the value slot: list 7,
    // index 2 records {kProgramListChange, 7, 2.0}.
    calls.push_back({HandlerCall::kProgramListChange, static_cast<ParamID>(list), double(index)});
    return kResultOk;
}

tresult PLUGIN_API ParamQueue::queryInterface(const TUID iid, void** obj) {
    if (answer<IParamValueQueue>(iid, this, obj)) return kResultOk;
    return FObject::queryInterface(iid, obj);
}
tresult PLUGIN_API ParamQueue::getPoint(int32 index, int32& offset, ParamValue& value) {
    // failGetPoint makes every read answer kResultFalse, as an out-of-range index does.
    if (failGetPoint || index < 0 || index >= getPointCount()) return kResultFalse;
    offset = points[static_cast<size_t>(index)].first;
    value = points[static_cast<size_t>(index)].second;
    return kResultOk;
}
tresult PLUGIN_API ParamQueue::addPoint(int32 offset, ParamValue value, int32& index) {
    // Points are appended as given, not sorted by offset; index is the count before the append, 0
    // for the first point.
    index = getPointCount();
    points.emplace_back(offset, value);
    return kResultOk;
}

ParamChanges::~ParamChanges() {
    // The changes own their queues, one reference each.
    for (ParamQueue* q : queues) q->release();
}
tresult PLUGIN_API ParamChanges::queryInterface(const TUID iid, void** obj) {
    if (answer<IParameterChanges>(iid, this, obj)) return kResultOk;
    return FObject::queryInterface(iid, obj);
}
IParamValueQueue* PLUGIN_API ParamChanges::getParameterData(int32 index) {
    if (index < 0 || index >= getParameterCount()) return nullptr;
    return queues[static_cast<size_t>(index)];
}
IParamValueQueue* PLUGIN_API ParamChanges::addParameterData(const ParamID& id, int32& index) {
    index = getParameterCount();
    queues.push_back(new ParamQueue(id));
    return queues.back();
}
ParamQueue* ParamChanges::add(ParamID id, std::initializer_list<ParamValue> values) {
    auto* q = new ParamQueue(id);
    int32 offset = 0;
    // Offsets count up from 0, one per value: add(5, {0.1, 0.9}) gives points (0, 0.1) and (1,
    // 0.9).
    for (ParamValue v : values) q->points.emplace_back(offset++, v);
    queues.push_back(q);
    return q;
}

PluginPair::PluginPair(Ref<IPluginFactory> f) : host(new HostApplication), handler(new ComponentHandler) {
    if (!f) fatal("no factory");
    void* obj = nullptr;
    // The component is created and initialized first, since the controller's class id comes from
    // it.
    if (f->createInstance(kProcessorCid.data(), IComponent::iid.data(), &obj) != kResultOk) fatal("no processor");
    component = Ref<IComponent>(static_cast<IComponent*>(obj));
    if (component->initialize(static_cast<IHostApplication*>(host.get())) != kResultOk) fatal("processor initialize");
    processor = query<IAudioProcessor>(component.get());
    TUID controllerCid;
    // Only kResultTrue is accepted here, unlike the kResultOk checks around it.
    if (component->getControllerClassId(controllerCid) != kResultTrue) fatal("no controller class");
    if (f->createInstance(controllerCid, IEditController::iid.data(), &obj) != kResultOk) fatal("no controller");
    controller = Ref<IEditController>(static_cast<IEditController*>(obj));
    if (controller->initialize(static_cast<IHostApplication*>(host.get())) != kResultOk) fatal("controller initialize");
    // From here the controller's edit calls land in handler's calls.
    controller->setComponentHandler(handler.get());
    auto componentCP = query<IConnectionPoint>(component.get());
    auto controllerCP = query<IConnectionPoint>(controller.get());
    // Connected in both directions, so messages can flow either way.
    componentCP->connect(controllerCP.get());
    controllerCP->connect(componentCP.get());
}

PluginPair::~PluginPair() {
    // Teardown reverses setup: both connections are dropped before either side is terminated,
    // controller before component.
    auto componentCP = query<IConnectionPoint>(component.get());
    auto controllerCP = query<IConnectionPoint>(controller.get());
    componentCP->disconnect(controllerCP.get());
    controllerCP->disconnect(componentCP.get());
    controller->terminate();
    component->terminate();
}

std::vector<float> test_signal(int frames, float freq, float phase) {
    std::vector<float> s(static_cast<size_t>(frames));
    // A 0.5-amplitude tone at freq plus a 0.25-amplitude 3100 Hz tone at a fixed 48000 Hz rate, so
    // samples stay within ±0.75.
    for (int i = 0; i < frames; ++i)
        s[i] = 0.5f * std::sin(6.2831853f * freq * i / 48000.0f + phase) +
               0.25f * std::sin(6.2831853f * 3100.0f * i / 48000.0f);
    return s;
}

Audio::Audio(int inChannels, int outChannels, int frames) {
    // Each input channel gets its own tone, 220 Hz plus 500 Hz per channel with 0.3 of phase per
    // channel: channel 1 is 720 Hz at phase 0.3.
    for (int c = 0; c < inChannels; ++c) in.push_back(test_signal(frames, 220.0f + 500.0f * c, 0.3f * c));
    // Outputs start at 9.0, so any sample the processor leaves unwritten still reads 9.0
    // afterwards.
    out.assign(static_cast<size_t>(outChannels), std::vector<float>(static_cast<size_t>(frames), 9.0f));
}

tresult Audio::process(IAudioProcessor* p, int from, int n, IParameterChanges* changes) {
    inPtr.clear();
    outPtr.clear();
    // Pointers start at from, so a block inside the longer buffers is processed: from 256, n 128
    // covers samples 256 to 383; from + n must not exceed frames.
    for (auto& c : in) inPtr.push_back(c.data() + from);
    for (auto& c : out) outPtr.push_back(c.data() + from);
    inBus.numChannels = static_cast<int32>(in.size());
    inBus.channelBuffers32 = inPtr.data();
    outBus.numChannels = static_cast<int32>(out.size());
    outBus.channelBuffers32 = outPtr.data();
    // 3 sets the silence bits of channels 0 and 1 on the output bus before the call.
    outBus.silenceFlags = 3;
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = kSample32;
    data.numSamples = n;
    // One bus each way, carrying all the input and all the output channels.
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    data.inputParameterChanges = changes;
    return p->process(data);
}

Ref<MemoryStream> stream_of(const std::vector<uint8>& bytes) {
    return Ref<MemoryStream>(new MemoryStream(bytes.data(), static_cast<int64>(bytes.size())));
}

std::vector<uint8> state_bytes(const std::vector<float>& values) {
    std::vector<uint8> out;
    for (float v : values) {
        uint32 bits;
        std::memcpy(&bits, &v, 4);
        // Each float's bits go out lowest byte first whatever the machine's byte order: 1.0f, bits
        // 0x3F800000, gives 00 00 80 3F.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8>(bits >> (8 * i)));
    }
    return out;
}

std::vector<uint8> stream_bytes(MemoryStream* s) {
    // Copies getSize bytes from the start of the stream's data.
    return std::vector<uint8>(s->getData(), s->getData() + s->getSize());
}

namespace {

FakePlatform* self(void* user) {
    return static_cast<FakePlatform*>(user);
}

std::string fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string fmt(const char* f, ...) {
    char buf[256];
    va_list args;
    va_start(args, f);
    // Output past 255 characters is cut off; vsnprintf always terminates within buf.
    std::vsnprintf(buf, sizeof(buf), f, args);
    va_end(args);
    return buf;
}

float fake_scale(void* user) {
    return self(user)->scale;
}

void* fake_open(void* user, void* parent, int32 w, int32 h, CPlugController*, const CPlugEditorValues* values) {
    auto e = std::make_unique<FakeEditor>();
    e->parent = parent;
    e->width = w;
    e->height = h;
    // values must not be null; they are copied, so the editor keeps them after the caller's struct
    // is gone.
    e->values = *values;
    self(user)->calls.push_back(fmt("open %d %d", w, h));
    self(user)->editors.push_back(std::move(e));
    // The editors vector owns each FakeEditor; the raw pointer returned is the handle the module
    // passes back to close and the setters.
    return self(user)->editors.back().get();
}

void fake_close(void* user, void* editor) {
    auto* e = static_cast<FakeEditor*>(editor);
    // A closed editor is kept, not freed, so later calls on its handle can still be detected and
    // logged as CALL ON CLOSED EDITOR.
    e->closed = true;
    self(user)->calls.push_back("close");
}

void fake_set_size(void* user, void* editor, int32 w, int32 h) {
    auto* e = static_cast<FakeEditor*>(editor);
    if (e->closed) self(user)->calls.push_back("CALL ON CLOSED EDITOR");
    // Each call logs to the editor and the same line to the platform's calls, giving both a
    // per-editor and a global order.
    e->log.push_back(fmt("size %d %d", w, h));
    self(user)->calls.push_back(e->log.back());
}

void fake_set_parameter(void* user, void* editor, int32 id, float value) {
    auto* e = static_cast<FakeEditor*>(editor);
    if (e->closed) self(user)->calls.push_back("CALL ON CLOSED EDITOR");
    e->log.push_back(fmt("param %d %g", id, value));
    self(user)->calls.push_back(e->log.back());
}

void fake_set_program_name(void* user, void* editor, int32 index, const char* name) {
    auto* e = static_cast<FakeEditor*>(editor);
    if (e->closed) self(user)->calls.push_back("CALL ON CLOSED EDITOR");
    e->log.push_back(fmt("program %d %s", index, name != nullptr ? name : "(null)"));
    self(user)->calls.push_back(e->log.back());
}

} // namespace

FakePlatform::FakePlatform(const char* type, float s) : scale(s) {
    // table.user is this, which every callback casts back through self; the platform must outlive
    // any installed use of table.
    table.platformType = type;
    table.user = this;
    table.uiScale = &fake_scale;
    table.open = &fake_open;
    table.close = &fake_close;
    table.setSize = &fake_set_size;
    table.setParameter = &fake_set_parameter;
    table.setProgramName = &fake_set_program_name;
}

FakePlatform::~FakePlatform() {
    // Clears the module's editor platform, when the module takes one, so it is not left pointing
    // at this table.
    if (module().setEditorPlatform) module().setEditorPlatform(nullptr);
}

void FakePlatform::install() {
    // A module without setEditorPlatform aborts the test here.
    if (!module().setEditorPlatform) fatal("this module takes no editor platform of a test");
    module().setEditorPlatform(&table);
}

int FakePlatform::openCount() const {
    int n = 0;
    // Counts editors opened and not yet closed: three opens and one close give 2.
    for (const auto& e : editors) n += e->closed ? 0 : 1;
    return n;
}

} // namespace vst3test
