#include "UserFolder.h"

#if JUCE_LINUX

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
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

bool isSymbolicLink(const juce::String& path)
{
    struct stat info
    {
    };
    return ::lstat(path.toRawUTF8(), &info) == 0 && S_ISLNK(info.st_mode);
}

// write() may take fewer bytes than offered; the rest is offered again until the file system
// refuses (a full disk, a file size limit).
bool writeAll(int descriptor, const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*>(data);

    while (size > 0)
    {
        const auto count = ::write(descriptor, bytes, size);

        if (count < 0 && errno == EINTR)
            continue;

        if (count <= 0)
            return false;

        bytes += count;
        size -= static_cast<size_t>(count);
    }

    return true;
}

// A rename is only on the disk once the folder that holds the name is.
void syncFolder(const juce::File& folder)
{
    const int descriptor = ::open(folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (descriptor >= 0)
    {
        ::fsync(descriptor);
        ::close(descriptor);
    }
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

std::optional<juce::File> resolveSymbolicLinks(const juce::File& file)
{
    const auto path = file.getFullPathName();

    if (path.isEmpty() || !isSymbolicLink(path))
        return file;

    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.toRawUTF8(), nullptr), &std::free);

    if (resolved == nullptr)
        return std::nullopt;

    return juce::File(juce::String::fromUTF8(resolved.get()));
}

bool isReadOnly(const juce::File& file)
{
    struct stat info
    {
    };

    if (!statFile(file, info))
        return false;

    // Checked apart from access(): a process with root rights may write any file, yet a file whose
    // owner took the write permission away is still one the user wants left as it is.
    return (info.st_mode & S_IWUSR) == 0 || ::access(file.getFullPathName().toRawUTF8(), W_OK) != 0;
}

NewFileResult writeNewFile(const juce::File& file, const void* data, size_t size)
{
    const auto path = file.getFullPathName();

    if (path.isEmpty())
        return NewFileResult::failed;

    constexpr mode_t readableAndWritable = 0666; // narrowed by the user's umask, as for any new file
    const int descriptor =
        ::open(path.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, readableAndWritable);

    if (descriptor < 0)
        return errno == EEXIST ? NewFileResult::nameTaken : NewFileResult::failed;

    const bool complete = writeAll(descriptor, data, size) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;

    if (complete && closed)
        return NewFileResult::written;

    ::unlink(path.toRawUTF8());
    return NewFileResult::failed;
}

bool replaceByRenaming(const juce::File& from, const juce::File& to)
{
    const auto source = from.getFullPathName();
    const auto target = to.getFullPathName();

    if (source.isEmpty() || target.isEmpty())
        return false;

    constexpr mode_t permissionBits = 0777;
    struct stat info
    {
    };

    if (::stat(target.toRawUTF8(), &info) == 0)
        ::chmod(source.toRawUTF8(), info.st_mode & permissionBits);

    if (::rename(source.toRawUTF8(), target.toRawUTF8()) != 0)
        return false;

    syncFolder(to.getParentDirectory());
    return true;
}
} // namespace userfolder

#endif
