// GetPluginFactory: describes the processor and controller classes and
// creates their instances.
#include <cstring>
#include <new>

#include "dunmere_version.h"
#include "sdk/vst3/pluginfactory.h"
#include "sdk/vst3/ustring.h"
#include "vst3/CPlug.h"
#include "vst3/CPlugController.h"
#include "vst3/CPlugIDs.h"

#ifndef DUNMERE_VST3_URL
// These defaults apply when the build defines no url or email.
#define DUNMERE_VST3_URL "https://www.veltrane-dsp.com"
#endif
#ifndef DUNMERE_VST3_EMAIL
#define DUNMERE_VST3_EMAIL "mailto:support@veltrane-dsp.com"
#endif

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Fills one class description; unused bytes stay zero because of the memset.
PClassInfo2 class_info(const UID& cid, const char* category, const char* name, uint32 flags,
                       const char* subCategories) {
    PClassInfo2 info;
    std::memset(&info, 0, sizeof(info));
    std::memcpy(info.cid, cid.data(), sizeof(TUID));
    // Hosts may create any number of instances.
    info.cardinality = PClassInfo::kManyInstances;
    str8_copy(info.category, category, PClassInfo::kCategorySize);
    str8_copy(info.name, name, PClassInfo::kNameSize);
    info.classFlags = flags;
    str8_copy(info.subCategories, subCategories, PClassInfo2::kSubCategoriesSize);
    str8_copy(info.version, DUNMERE_VERSION ".0", PClassInfo2::kVersionSize); // four parts
    str8_copy(info.sdkVersion, "VST 3.5.2", PClassInfo2::kVersionSize);
    return info;
}

} // namespace

DUNMERE_VST3_EXPORT IPluginFactory* PLUGIN_API GetPluginFactory() {
    // The factory is made once; later calls add a reference and return the same object.
    if (gPluginFactory != nullptr) {
        gPluginFactory->addRef();
        return gPluginFactory;
    }
    PFactoryInfo factoryInfo;
    std::memset(&factoryInfo, 0, sizeof(factoryInfo));
    str8_copy(factoryInfo.vendor, "Veltrane DSP", PFactoryInfo::kNameSize);
    str8_copy(factoryInfo.url, DUNMERE_VST3_URL, PFactoryInfo::kURLSize);
    str8_copy(factoryInfo.email, DUNMERE_VST3_EMAIL, PFactoryInfo::kEmailSize);
    factoryInfo.flags = PFactoryInfo::kUnicode;

    // When allocation fails the host gets null.
    CPluginFactory* factory = new (std::nothrow) CPluginFactory(factoryInfo);
    if (factory == nullptr) return nullptr;
    // registerClass can throw bad_alloc; the half-built factory is then released and not stored.
    try {
        // Class flag 1 is kDistributable, so the processor may run apart from its controller.
        factory->registerClass(class_info(CPlugProcessorUID, "Audio Module Class", "Veltrane Dunmere VST3", 1, "Fx|EQ"),
                               &CPlug::createInstance, nullptr);
        factory->registerClass(
            class_info(CPlugControllerUID, "Component Controller Class", "Veltrane Dunmere VST3Controller", 0, ""),
            &CPlugController::createInstance, nullptr);
    } catch (const std::bad_alloc&) {
        factory->release();
        return nullptr;
    }
    // It is stored only after both classes have been registered.
    gPluginFactory = factory;
    return factory;
}
