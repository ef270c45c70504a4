#include "UserFolder.h"

#if JUCE_WINDOWS

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <shlobj.h>
#include <windows.h>

namespace userfolder
{
namespace
{
DWORD attributesOf(const juce::File& file)
{
    const auto path = file.getFullPathName();
    return path.isEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.toWideCharPointer());
}
} // namespace

std::optional<juce::File> findConfigurationFolder()
{
    WCHAR buffer[MAX_PATH + 1] = {};

    if (!SHGetSpecialFolderPathW(nullptr, buffer, CSIDL_APPDATA, FALSE))
        return std::nullopt;

    const juce::String path(buffer);

    if (path.isEmpty() || !juce::File::isAbsolutePath(path))
        return std::nullopt;

    return juce::File(path);
}

bool isPlainFile(const juce::File& file)
{
    const auto attributes = attributesOf(file);
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

bool isDirectory(const juce::File& file)
{
    const auto attributes = attributesOf(file);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool moveWithoutReplacing(const juce::File& from, const juce::File& to)
{
    const auto source = from.getFullPathName();
    const auto target = to.getFullPathName();

    // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists.
    return source.isNotEmpty() && target.isNotEmpty() &&
           MoveFileExW(source.toWideCharPointer(), target.toWideCharPointer(), MOVEFILE_WRITE_THROUGH) != 0;
}
} // namespace userfolder

#endif
