// The factory a module hands out: class descriptions and instance creation.
#pragma once

#include <vector>

#include "sdk/vst3/fobject.h"
#include "sdk/vst3/ipluginbase.h"

namespace Steinberg {

// Creates one instance with one reference for the caller, or null.
using FactoryCreateFunction = FUnknown* (*)(void* context);

class CPluginFactory : public FObject, public IPluginFactory3 {
public:
    explicit CPluginFactory(const PFactoryInfo& info);
    ~CPluginFactory() override;

    DUNMERE_FOBJECT_REFCOUNT
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;

    bool registerClass(const PClassInfo2& info, FactoryCreateFunction create, void* context);

    tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override;
    int32 PLUGIN_API countClasses() override;
    tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override;
    tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) override;
    tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) override;
    tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) override;
    tresult PLUGIN_API setHostContext(FUnknown* context) override;

private:
    struct ClassEntry {
        PClassInfo2 info;
        FactoryCreateFunction create;
        void* context;
    };
    PFactoryInfo factoryInfo;
    std::vector<ClassEntry> classes;
    FUnknown* hostContext = nullptr;
};

// The module's one factory while it lives; cleared when it is destroyed.
extern IPluginFactory* gPluginFactory;

} // namespace Steinberg
