/*
 * The factory records the module's info and a list of classes, each a description, a create
 * function and a context. The three getClassInfo forms serve the same entries in different struct
 * shapes. createInstance finds the entry by cid, creates the object and queries the requested
 * interface, so the caller ends with exactly the query's reference. The host context is held with
 * a reference until replaced or until destruction.
 */
#include "sdk/vst3/pluginfactory.h"

#include <cstring>

#include "sdk/vst3/ustring.h"

namespace Steinberg {

IPluginFactory* gPluginFactory = nullptr;

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : factoryInfo(info) {}

CPluginFactory::~CPluginFactory() {
    // The global is cleared only when it points at this factory, so a different factory set there
    // is left alone.
    if (gPluginFactory == static_cast<IPluginFactory*>(this)) gPluginFactory = nullptr;
    if (hostContext != nullptr) hostContext->release();
}

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID iid, void** obj) {
    if (obj == nullptr) return kInvalidArgument;
    if (answer<IPluginFactory>(iid, this, obj)) return kResultOk;
    if (answer<IPluginFactory2>(iid, this, obj)) return kResultOk;
    if (answer<IPluginFactory3>(iid, this, obj)) return kResultOk;
    // The cast names the IPluginFactory path for the FUnknown answer among the several bases.
    if (answer<FUnknown>(iid, static_cast<IPluginFactory*>(this), obj)) return kResultOk;
    *obj = nullptr;
    return kNoInterface;
}

bool CPluginFactory::registerClass(const PClassInfo2& info, FactoryCreateFunction create, void* context) {
    // A null create function is refused. Duplicate cids are accepted, and createInstance uses the
    // first match.
    if (create == nullptr) return false;
    classes.push_back(ClassEntry{info, create, context});
    return true;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info) {
    if (info == nullptr) return kInvalidArgument;
    *info = factoryInfo;
    return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses() {
    return static_cast<int32>(classes.size());
}

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info) {
    if (info == nullptr) return kInvalidArgument;
    if (index < 0 || index >= countClasses()) return kInvalidArgument;
    const PClassInfo2& c = classes[static_cast<size_t>(index)].info;
    // The whole struct is zeroed so the bytes after each terminator are zero. str8_copy cuts each
    // text at size - 1.
    std::memset(info, 0, sizeof(*info));
    std::memcpy(info->cid, c.cid, sizeof(TUID));
    info->cardinality = c.cardinality;
    str8_copy(info->category, c.category, PClassInfo::kCategorySize);
    str8_copy(info->name, c.name, PClassInfo::kNameSize);
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info) {
    if (info == nullptr) return kInvalidArgument;
    if (index < 0 || index >= countClasses()) return kInvalidArgument;
    *info = classes[static_cast<size_t>(index)].info;
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info) {
    if (info == nullptr) return kInvalidArgument;
    if (index < 0 || index >= countClasses()) return kInvalidArgument;
    const PClassInfo2& c = classes[static_cast<size_t>(index)].info;
    std::memset(info, 0, sizeof(*info));
    std::memcpy(info->cid, c.cid, sizeof(TUID));
    info->cardinality = c.cardinality;
    str8_copy(info->category, c.category, PClassInfo::kCategorySize);
    // Names and versions are widened byte by byte.
    str8_to_16(info->name, c.name, PClassInfo::kNameSize);
    info->classFlags = c.classFlags;
    str8_copy(info->subCategories, c.subCategories, PClassInfo2::kSubCategoriesSize);
    str8_to_16(info->vendor, c.vendor, PClassInfo2::kVendorSize);
    str8_to_16(info->version, c.version, PClassInfo2::kVersionSize);
    str8_to_16(info->sdkVersion, c.sdkVersion, PClassInfo2::kVersionSize);
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString iid, void** obj) {
    if (obj == nullptr) return kInvalidArgument;
    *obj = nullptr;
    if (cid == nullptr || iid == nullptr) return kInvalidArgument;
    for (const ClassEntry& c : classes) {
        // cid is compared as sizeof(TUID) raw bytes, so the caller must supply at least that many.
        if (std::memcmp(c.info.cid, cid, sizeof(TUID)) != 0) continue;
        FUnknown* instance = c.create(c.context);
        // A null result from the create function is reported as kOutOfMemory.
        if (instance == nullptr) return kOutOfMemory;
        // The caller keeps the reference the query adds; the creation one goes.
        const tresult result = instance->queryInterface(iid, obj);
        // This drops the creation reference. If the query failed, that was the only reference and
        // the instance goes away.
        instance->release();
        if (result != kResultOk) {
            *obj = nullptr;
            return kNoInterface;
        }
        return kResultOk;
    }
    // An unknown cid returns the same kNoInterface as a known class without the interface.
    return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown* context) {
    // The new context is addRef'd before the old one is released, so passing the current context
    // again cannot free it.
    if (context != nullptr) context->addRef();
    if (hostContext != nullptr) hostContext->release();
    hostContext = context;
    return kResultOk;
}

} // namespace Steinberg
