// The Windows module's version resource and manifest, read back through the calls Windows itself
// uses for them (the file properties dialog, installers, the loader's activation context).

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Language and code page that the version block's single translation entry must name.
constexpr WORD usEnglish = 0x0409;
constexpr WORD westernCodePage = 1252;
constexpr WORD moduleManifestId = 2;

// Reads an environment variable through the wide call and returns it empty when it is unset or
// empty. The first call with no buffer returns the size including the terminating null, and the
// second returns the count without it, so the resize drops the null: a 10-character value gives a
// size of 11, then a string of 10.
std::wstring environmentValue(const wchar_t* name)
{
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), size));
    return value;
}

// The module file, named by the test's runner.
std::wstring modulePath()
{
    return environmentValue(L"SINEWHORL_MODULE");
}

// Reads the module's whole version resource. An empty vector means the size query returned 0 or
// the read failed, which SetUp reports as a missing version resource.
std::vector<BYTE> readVersionBlock()
{
    const auto path = modulePath();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::vector<BYTE> block(size);
    if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
        block.clear();
    return block;
}

// A value of the version block, or nothing when the block lacks it.
template <typename Value> const Value* queryValue(std::vector<BYTE>& block, const std::wstring& path, UINT& length)
{
    // The returned pointer points into the block, so the block must outlive it.
    void* value = nullptr;
    length = 0;
    if (block.empty() || !VerQueryValueW(block.data(), path.c_str(), &value, &length))
        return nullptr;
    return static_cast<const Value*>(value);
}

class ModuleResources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp keeps the test body from running, so no test reads an empty
        // block.
        ASSERT_FALSE(modulePath().empty()) << "SINEWHORL_MODULE names no module";
        block = readVersionBlock();
        ASSERT_FALSE(block.empty()) << "the module has no version resource";
    }

    std::vector<BYTE> block;
};
} // namespace

TEST_F(ModuleResources, VersionTextsStandInOneUsEnglishWesternTable)
{
    UINT length = 0;
    const auto* translations = queryValue<WORD>(block, L"\\VarFileInfo\\Translation", length);
    ASSERT_NE(translations, nullptr);
    // Each translation entry is a pair of WORDs, language then code page, so one entry is 4 bytes.
    ASSERT_EQ(length, 2 * sizeof(WORD)) << "exactly one language and code page";
    EXPECT_EQ(translations[0], usEnglish);
    EXPECT_EQ(translations[1], westernCodePage);

    const struct
    {
        const wchar_t* key;
        const wchar_t* expected;
    } texts[] = {
        { L"CompanyName", L"Velkor Audio" }, { L"FileDescription", L"Sinewhorl" }, { L"FileVersion", L"1" },
        { L"ProductName", L"Sinewhorl" },    { L"ProductVersion", L"1" },
    };

    for (const auto& text : texts)
    {
        SCOPED_TRACE(std::string(text.key, text.key + wcslen(text.key)));
        // The table key is the translation pair in hex: 0409 and 1252 written as 04E4.
        const auto* value =
            queryValue<wchar_t>(block, std::wstring(L"\\StringFileInfo\\040904E4\\") + text.key, length);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(std::wstring(value), text.expected);
    }
}

TEST_F(ModuleResources, FixedPartIsADllOfFileVersionOneAndProductVersionZero)
{
    UINT length = 0;
    // The root path "\\" yields the fixed-size part of the block.
    const auto* fixed = queryValue<VS_FIXEDFILEINFO>(block, L"\\", length);
    ASSERT_NE(fixed, nullptr);
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // The MS word holds the major number in its high half and the minor number in its low half, so
    // 0x00010000 reads as 1.0.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u) << "1.0";
    EXPECT_EQ(fixed->dwFileVersionLS, 0u) << ".0.0";
    EXPECT_EQ(fixed->dwProductVersionMS, 0u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
    // Only the flags that the mask marks as valid are checked.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u) << "no debug, pre-release or patched flag";
}

TEST_F(ModuleResources, ManifestAsksForTheInvokersRightsAndCommonControlsSix)
{
    const auto path = modulePath();
    // Loading as a data file and image resource maps the file for its resources without running
    // the module's code.
    const HMODULE module =
        LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);

    // Resource type 24 is the manifest type.
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(moduleManifestId), MAKEINTRESOURCEW(24));
    ASSERT_NE(resource, nullptr) << "no manifest under the resource id Windows reads for a DLL";
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    // The text is copied out before FreeLibrary, because the resource memory belongs to the mapped
    // image.
    const std::string manifest(bytes, SizeofResource(module, resource));
    FreeLibrary(module);

    EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos) << manifest;
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos)
        << manifest;

    // What the loader builds from the manifest when a host loads the module: a manifest it cannot
    // parse makes loading the module fail on Windows.
    ACTCTXW context {};
    context.cbSize = sizeof(context);
    // This flag makes CreateActCtxW take lpResourceName as the manifest's resource within the file
    // at lpSource.
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = path.c_str();
    context.lpResourceName = MAKEINTRESOURCEW(moduleManifestId);
    const HANDLE activationContext = CreateActCtxW(&context);
    ASSERT_NE(activationContext, INVALID_HANDLE_VALUE) << "Windows error " << GetLastError();
    ReleaseActCtx(activationContext);
}
