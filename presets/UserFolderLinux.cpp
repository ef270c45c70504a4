#include "UserFolder.h"

#if JUCE_LINUX

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace userfolder
{
namespace
{
std::optional<juce::File> absoluteFolderFromEnvironment(const char* variable, const char* child)
{
    const char* value = std::getenv(variable);

    if (value == nullptr)
        return std::nullopt;

    const auto path = juce::String::fromUTF8(value);

    // Relative or empty values are invalid by the XDG rules and are skipped.
    if (!path.startsWithChar('/'))
        return std::nullopt;

    const juce::File folder(path);
    return child == nullptr ? folder : folder.getChildFile(child);
}

bool statFile(const juce::File& file, struct stat& info)
{
    const auto path = file.getFullPathName();
    return path.isNotEmpty() && ::stat(path.toRawUTF8(), &info) == 0;
}
} // namespace

std::optional<juce::File> findConfigurationFolder()
{
    if (auto folder = absoluteFolderFromEnvironment("XDG_CONFIG_HOME", nullptr))
        return folder;

    return absoluteFolderFromEnvironment("HOME", ".config");
}

bool isPlainFile(const juce::File& file)
{
    struct stat info
    {
    };
    return statFile(file, info) && S_ISREG(info.st_mode);
}

bool isDirectory(const juce::File& file)
{
    struct stat info
    {
    };
    return statFile(file, info) && S_ISDIR(info.st_mode);
}

bool moveWithoutReplacing(const juce::File& from, const juce::File& to)
{
    const auto source = from.getFullPathName();
    const auto target = to.getFullPathName();

    if (source.isEmpty() || target.isEmpty())
        return false;

    if (::renameat2(AT_FDCWD, source.toRawUTF8(), AT_FDCWD, target.toRawUTF8(), RENAME_NOREPLACE) == 0)
        return true;

    // File systems without RENAME_NOREPLACE: a hard link also refuses an existing target.
    if (errno != EINVAL && errno != ENOSYS)
        return false;

    if (::link(source.toRawUTF8(), target.toRawUTF8()) != 0)
        return false;

    if (::unlink(source.toRawUTF8()) == 0)
        return true;

    ::unlink(target.toRawUTF8());
    return false;
}
} // namespace userfolder

#endif
