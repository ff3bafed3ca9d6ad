/*
 * Checks the plugin factory through the test host: its vendor info, the two class descriptions in
 * each of the three getClassInfo forms, the platform byte layout of the processor class id,
 * reference counting on the module's factory, which class and interface pairs createInstance
 * accepts, and the module entry and exit points. Each test takes its own factory reference through
 * factory() or module(), so the tests do not depend on one another's reference counts.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "dunmere_version.h"
#include "tools/testhosts/vst3_test_host.h"

namespace vst3test {
namespace {

TEST(Vst3Factory, DescribesBothClassesInOrder) {
    Ref<IPluginFactory> f = factory();
    ASSERT_TRUE(f);
    PFactoryInfo info{};
    ASSERT_EQ(f->getFactoryInfo(&info), kResultOk);
    EXPECT_STREQ(info.vendor, "Veltrane DSP");
    // 16 is the Unicode flag of PFactoryInfo, which tells the host that getClassInfoUnicode is
    // available.
    EXPECT_EQ(info.flags, 16);
    // Only the prefix of the email field is checked.
    EXPECT_EQ(std::strncmp(info.email, "mailto:", 7), 0);
    ASSERT_EQ(f->countClasses(), 2);

    struct Expected {
        UID cid;
        const char* category;
        const char* name;
        uint32 flags;
        const char* subCategories;
    } expected[] = {
        {kProcessorCid, "Audio Module Class", "Veltrane Dunmere VST3", 1, "Fx|EQ"},
        {kControllerCid, "Component Controller Class", "Veltrane Dunmere VST3Controller", 0, ""},
    };
    // getClassInfo2 and getClassInfoUnicode belong to IPluginFactory3, so the factory must answer
    // that interface as well.
    auto f3 = query<IPluginFactory3>(f.get());
    ASSERT_TRUE(f3);
    for (int32 i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        PClassInfo2 c{};
        ASSERT_EQ(f3->getClassInfo2(i, &c), kResultOk);
        EXPECT_TRUE(expected[i].cid.equals(c.cid));
        // 0x7FFFFFFF is the SDK's many-instances cardinality, so the host may create any number of
        // each class.
        EXPECT_EQ(c.cardinality, 0x7FFFFFFF);
        EXPECT_STREQ(c.category, expected[i].category);
        EXPECT_STREQ(c.name, expected[i].name);
        // Class flag 1 is expected on the processor only; the controller entry must report 0.
        EXPECT_EQ(c.classFlags, expected[i].flags);
        EXPECT_STREQ(c.subCategories, expected[i].subCategories);
        EXPECT_STREQ(c.vendor, "");
        // String literal concatenation appends .0 to DUNMERE_VERSION, so the class version carries
        // one more field than the project version.
        EXPECT_STREQ(c.version, DUNMERE_VERSION ".0");
        EXPECT_STREQ(c.sdkVersion, "VST 3.5.2");

        // The older PClassInfo form must agree on id and name for the same index.
        PClassInfo plain{};
        ASSERT_EQ(f3->getClassInfo(i, &plain), kResultOk);
        EXPECT_TRUE(expected[i].cid.equals(plain.cid));
        EXPECT_STREQ(plain.name, expected[i].name);

        PClassInfoW w{};
        ASSERT_EQ(f3->getClassInfoUnicode(i, &w), kResultOk);
        // The UTF-16 name is converted back to UTF-8 to compare with the same expected text, while
        // subCategories stays narrow in PClassInfoW.
        EXPECT_EQ(to_utf8(w.name), expected[i].name);
        EXPECT_STREQ(w.subCategories, expected[i].subCategories);
        EXPECT_EQ(to_utf8(w.version), DUNMERE_VERSION ".0");
    }
    PClassInfo2 none{};
    // Indices past either end of the two entries must fail rather than describe a class.
    EXPECT_NE(f3->getClassInfo2(2, &none), kResultOk);
    EXPECT_NE(f3->getClassInfo2(-1, &none), kResultOk);
}

// Plain big-endian words on Linux, the GUID memory order on Windows.
TEST(Vst3Factory, ClassIdsHaveThePlatformsByteOrder) {
#if defined(_WIN32)
    const unsigned char processor[16] = {0xE7, 0xBC, 0xB3, 0xD7, 0x86, 0xED, 0x03, 0x46,
                                         0x8E, 0xBA, 0xD5, 0x6F, 0x10, 0x78, 0x56, 0x45};
#else
    const unsigned char processor[16] = {0xD7, 0xB3, 0xBC, 0xE7, 0xED, 0x86, 0x46, 0x03,
                                         0x8E, 0xBA, 0xD5, 0x6F, 0x10, 0x78, 0x56, 0x45};
#endif
    Ref<IPluginFactory> f = factory();
    PClassInfo c{};
    ASSERT_EQ(f->getClassInfo(0, &c), kResultOk);
    // memcmp compares the raw 16 bytes, so an id stored in the other platform's layout fails here.
    EXPECT_EQ(std::memcmp(c.cid, processor, 16), 0);
}

TEST(Vst3Factory, SecondCallReturnsTheSameFactoryWithOneMoreReference) {
    IPluginFactory* first = module().getFactory();
    IPluginFactory* second = module().getFactory();
    EXPECT_EQ(first, second);
    // Each getFactory call adds one reference, so two calls leave the count at 2 and this addRef
    // returns 3.
    EXPECT_EQ(first->addRef(), 3u);
    EXPECT_EQ(first->release(), 2u);
    EXPECT_EQ(second->release(), 1u);
    // This release balances the addRef and both getFactory calls, bringing the count to 0.
    EXPECT_EQ(first->release(), 0u);
    // The factory is gone; the next call builds a working one.
    Ref<IPluginFactory> again = factory();
    EXPECT_EQ(again->countClasses(), 2);
}

TEST(Vst3Factory, CreatesInstancesOnlyForKnownClassesAndInterfaces) {
    Ref<IPluginFactory> f = factory();
    // A non-null sentinel shows that a failed createInstance writes nullptr to the out pointer.
    void* obj = reinterpret_cast<void*>(1);
    const UID unknown = make_uid(1, 2, 3, 4);
    EXPECT_EQ(f->createInstance(unknown.data(), FUnknown::iid.data(), &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
    obj = reinterpret_cast<void*>(1);
    // A known class asked for an interface it does not implement fails the same way an unknown
    // class does.
    EXPECT_EQ(f->createInstance(kProcessorCid.data(), IEditController::iid.data(), &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);

    ASSERT_EQ(f->createInstance(kProcessorCid.data(), IAudioProcessor::iid.data(), &obj), kResultOk);
    // Ref takes over the reference createInstance returned; the addRef below returning 2 shows
    // that this reference was the only one.
    Ref<IAudioProcessor> processor(static_cast<IAudioProcessor*>(obj));
    // The caller holds the only reference.
    EXPECT_EQ(processor->addRef(), 2u);
    processor->release();
    for (const UID* iid : {&IComponent::iid, &IPluginBase::iid, &IConnectionPoint::iid, &FUnknown::iid}) {
        void* p = nullptr;
        EXPECT_EQ(processor->queryInterface(iid->data(), &p), kResultOk);
        // Each successful queryInterface adds a reference, which is released here to keep the
        // count balanced.
        static_cast<FUnknown*>(p)->release();
    }
    auto component = query<IComponent>(processor.get());
    TUID cid;
    // The processor names its controller class, which is how a host pairs the two objects.
    ASSERT_EQ(component->getControllerClassId(cid), kResultTrue);
    EXPECT_TRUE(kControllerCid.equals(cid));

    ASSERT_EQ(f->createInstance(kControllerCid.data(), IEditController::iid.data(), &obj), kResultOk);
    Ref<IEditController> controller(static_cast<IEditController*>(obj));
    for (const UID* iid :
         {&IEditController2::iid, &IUnitInfo::iid, &IMidiMapping::iid, &IConnectionPoint::iid, &IPluginBase::iid}) {
        void* p = nullptr;
        EXPECT_EQ(controller->queryInterface(iid->data(), &p), kResultOk);
        static_cast<FUnknown*>(p)->release();
    }
    void* p = reinterpret_cast<void*>(1);
    // The controller must not expose the processor interface, and the out pointer is nulled on
    // refusal.
    EXPECT_EQ(controller->queryInterface(IAudioProcessor::iid.data(), &p), kNoInterface);
    EXPECT_EQ(p, nullptr);
}

// ModuleEntry and ModuleExit on Linux, InitDll and ExitDll on Windows.
TEST(Vst3Factory, ModuleExportsThePlatformsEntryPoints) {
    // init and exit are checked only for success.
    EXPECT_TRUE(module().init());
    EXPECT_TRUE(module().exit());
}

} // namespace
} // namespace vst3test
