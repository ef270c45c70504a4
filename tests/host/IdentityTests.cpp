// The identity a host reads from the module's factory and stores in its projects to find the
// plug-in again: a change here orphans every saved project.

#include "HostFixture.h"
#include "Vst3Factory.h"
#include "Vst3Programs.h"

#include <gtest/gtest.h>

namespace
{
struct ExpectedClass
{
    const char* category;
    const char* classId; // the 16 bytes in stored order (Linux keeps l1..l4 most significant byte first)
};

// JUCE 7.0.5's VST3 client registers exactly these two classes (it offers no compatibility
// class) and stamps them with the version of the VST3 SDK it bundles.
constexpr ExpectedClass expectedClasses[] {
    { "Audio Module Class", "ABCDEF019182FAEB564C4B52534E574C" },
    { "Component Controller Class", "ABCDEF011234ABCD564C4B52534E574C" },
};
constexpr const char* bundledSdkVersion = "VST 3.7.2";
constexpr int kUnicodeFactoryFlag = 16;
constexpr int kManyInstances = 0x7FFFFFFF;

const Vst3ModuleReport& moduleReport()
{
    static const Vst3ModuleReport report = inspectVst3Module(sinewhorlBundle());
    return report;
}
} // namespace

TEST(Vst3Module, ExportsTheLinuxEntryPoints)
{
    const auto& report = moduleReport();
    ASSERT_TRUE(report.loaded) << report.error;
    EXPECT_TRUE(report.exportsGetPluginFactory);
    EXPECT_TRUE(report.exportsModuleEntry);
    EXPECT_TRUE(report.exportsModuleExit);
}

TEST(Vst3Module, FactoryNamesTheVendorWithUnicodeFlagOnly)
{
    const auto& report = moduleReport();
    ASSERT_TRUE(report.loaded) << report.error;
    const auto& factory = report.factory;
    EXPECT_EQ(factory.vendor, "Velkor Audio");
    EXPECT_TRUE(factory.url.isNotEmpty());
    EXPECT_LT(factory.url.getNumBytesAsUTF8(), 256u);
    EXPECT_EQ(factory.email, "");
    EXPECT_EQ(factory.flags, kUnicodeFactoryFlag);
}

TEST(Vst3Module, OffersTheComponentAndControllerClasses)
{
    const auto& report = moduleReport();
    ASSERT_TRUE(report.loaded) << report.error;
    const auto& classes = report.factory.classes;
    ASSERT_EQ(classes.size(), std::size(expectedClasses));

    for (size_t index = 0; index < classes.size(); ++index)
    {
        SCOPED_TRACE("class " + std::to_string(index));
        const auto& info = classes[index];
        EXPECT_EQ(info.category, expectedClasses[index].category);
        EXPECT_EQ(info.classId, expectedClasses[index].classId);
        EXPECT_EQ(info.name, "Sinewhorl");
        EXPECT_EQ(info.subCategories, "Fx|Dynamics");
        EXPECT_EQ(info.vendor, "Velkor Audio");
        EXPECT_EQ(info.version, "1");
        EXPECT_EQ(info.sdkVersion, bundledSdkVersion);
        EXPECT_EQ(info.cardinality, kManyInstances);
        EXPECT_EQ(info.classFlags, 0u);
    }
}

TEST(Vst3Module, ClassIdsEndWithTheManufacturerAndPluginCodes)
{
    const auto& report = moduleReport();
    ASSERT_TRUE(report.loaded) << report.error;
    for (const auto& info : report.factory.classes)
    {
        const std::string tail(info.classIdBytes.begin() + 8, info.classIdBytes.end());
        EXPECT_EQ(tail, "VLKRSNWL") << info.category;
    }
}

TEST(Vst3Module, UnicodeClassRecordsCarryTheSameTexts)
{
    const auto& report = moduleReport();
    ASSERT_TRUE(report.loaded) << report.error;
    for (const auto& info : report.factory.classes)
    {
        SCOPED_TRACE(info.category.toStdString());
        ASSERT_TRUE(info.hasWideInfo);
        EXPECT_EQ(info.wideCategory, info.category);
        EXPECT_EQ(info.wideName, info.name);
        EXPECT_EQ(info.wideSubCategories, info.subCategories);
        EXPECT_EQ(info.wideVendor, info.vendor);
        EXPECT_EQ(info.wideVersion, info.version);
        EXPECT_EQ(info.wideSdkVersion, info.sdkVersion);
    }
}

TEST(Vst3Module, RepeatedFactoryCallsGiveTheSameAnswers)
{
    const auto& report = moduleReport();
    ASSERT_TRUE(report.loaded) << report.error;
    EXPECT_TRUE(report.secondFactoryAgrees);
}

//==============================================================================
using HostedIdentity = HostFixture;

TEST_F(HostedIdentity, HostListsThePluginUnderItsNameVendorVersionAndCategory)
{
    const auto identity = plugin->identity();
    EXPECT_EQ(identity.formatName, "VST3");
    EXPECT_EQ(identity.name, "Sinewhorl");
    EXPECT_EQ(identity.vendor, "Velkor Audio");
    EXPECT_EQ(identity.version, "1");
    EXPECT_EQ(identity.category, "Fx|Dynamics");
}

TEST_F(HostedIdentity, FreshInstanceHasNoLatencyNoTailAndOneDefaultProgram)
{
    EXPECT_EQ(latency(), 0);
    EXPECT_EQ(plugin->tailSeconds(), 0.0);

    // With a single program JUCE's client offers no program-change parameter, so JUCE's host
    // lists no programs; the program list itself is in the component's unit information.
    const auto lists = readVst3ProgramLists(plugin->instance());
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists.front().programs, juce::StringArray("Default"));
}
