/*
 * Answers the userfolder platform questions with Win32 calls: where the roaming application-data
 * folder is, what kind of thing a path names, and how files are created, moved and replaced. Kind
 * checks read file attributes, so a missing path or an empty name answers false to each of them.
 * New files are created exclusively, written in chunks, flushed and closed, and deleted again on
 * any failure. Moves and replacements go through MoveFileExW with write-through. Links are
 * resolved by opening the target they lead to and asking for its final path.
 */
#include "UserFolder.h"

#if JUCE_WINDOWS

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <vector>

namespace userfolder
{
namespace
{
// An empty path is answered as INVALID_FILE_ATTRIBUTES without asking the system, so every caller
// treats it as nothing at the path.
DWORD attributesOf(const juce::File& file)
{
    const auto path = file.getFullPathName();
    return path.isEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.toWideCharPointer());
}

// The longest path the wide-character file functions accept.
constexpr DWORD longestPath = 32768;

// GetFinalPathNameByHandleW answers in the long-path form: \\?\C:\... or \\?\UNC\server\...
juce::String withoutLongPathPrefix(const juce::String& path)
{
    // The network prefix is tested first, because the local prefix is also its start:
    // "\\?\UNC\server\share\a" becomes "\\server\share\a", and "\\?\C:\a" becomes "C:\a".
    const juce::String networkPrefix(R"(\\?\UNC\)");
    const juce::String localPrefix(R"(\\?\)");

    if (path.startsWith(networkPrefix))
        return R"(\\)" + path.substring(networkPrefix.length());

    if (path.startsWith(localPrefix))
        return path.substring(localPrefix.length());

    return path;
}

bool writeAll(HANDLE handle, const void* data, size_t size)
{
    // WriteFile takes a DWORD count, so each call offers at most 1 GiB and the cast below never
    // truncates a larger size.
    constexpr size_t largestWrite = 1u << 30;
    const auto* bytes = static_cast<const char*>(data);

    while (size > 0)
    {
        DWORD count = 0;
        const auto offered = static_cast<DWORD>(std::min(size, largestWrite));

        // A write that takes no bytes is a failure, since offering the same bytes again could loop
        // forever.
        if (!WriteFile(handle, bytes, offered, &count, nullptr) || count == 0)
            return false;

        bytes += count;
        size -= count;
    }

    return true;
}
} // namespace

std::optional<juce::File> findConfigurationFolder()
{
    WCHAR buffer[MAX_PATH + 1] = {};

    if (!SHGetSpecialFolderPathW(nullptr, buffer, CSIDL_APPDATA, FALSE))
        return std::nullopt;

    const juce::String path(buffer);

    // A relative answer is refused, so nothing is ever written relative to the working directory.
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

std::optional<juce::File> resolveSymbolicLinks(const juce::File& file)
{
    const auto attributes = attributesOf(file);

    // A missing path, or one that is no reparse point, comes back unchanged.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return file;

    // Without FILE_FLAG_OPEN_REPARSE_POINT the open follows the link, so a dangling or circular
    // link fails here and gives nothing; backup semantics let a folder be opened too.
    const HANDLE handle = CreateFileW(file.getFullPathName().toWideCharPointer(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);

    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;

    std::vector<WCHAR> buffer(longestPath);
    const DWORD length =
        GetFinalPathNameByHandleW(handle, buffer.data(), longestPath, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(handle);

    // Zero is a failure; a length as large as the buffer means it was too small to hold the path.
    if (length == 0 || length >= longestPath)
        return std::nullopt;

    return juce::File(withoutLongPathPrefix(juce::String(buffer.data(), static_cast<size_t>(length))));
}

bool isReadOnly(const juce::File& file)
{
    const auto attributes = attributesOf(file);
    // Only the read-only attribute counts; access rights are not checked.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

NewFileResult writeNewFile(const juce::File& file, const void* data, size_t size)
{
    const auto path = file.getFullPathName();

    if (path.isEmpty())
        return NewFileResult::failed;

    // CREATE_NEW fails on anything already at the path, a link included; no sharing keeps the file
    // from being opened or deleted by anyone else until it is complete.
    const HANDLE handle =
        CreateFileW(path.toWideCharPointer(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);

    if (handle == INVALID_HANDLE_VALUE)
    {
        const auto error = GetLastError();
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? NewFileResult::nameTaken
                                                                           : NewFileResult::failed;
    }

    // The handle is closed even when writing or flushing failed, so it is never left open.
    const bool complete = writeAll(handle, data, size) && FlushFileBuffers(handle) != 0;
    const bool closed = CloseHandle(handle) != 0;

    if (complete && closed)
        return NewFileResult::written;

    // The file was created new by this call, so only its partial contents are removed.
    DeleteFileW(path.toWideCharPointer());
    return NewFileResult::failed;
}

bool replaceByRenaming(const juce::File& from, const juce::File& to)
{
    const auto source = from.getFullPathName();
    const auto target = to.getFullPathName();

    // Refuses a read-only target by itself; the new file keeps the folder's inherited permissions.
    return source.isNotEmpty() && target.isNotEmpty() &&
           MoveFileExW(source.toWideCharPointer(), target.toWideCharPointer(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
} // namespace userfolder

#endif
