#pragma once

#include "PictureSource.h"

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <map>
#include <vector>

// The editor's pictures, shared by every editor of the process: the embedded pictures decoded the
// first time any editor shows them, the user's pictures decoded again only when their file
// changed, and copies of either scaled to a screen's pixels. The images are the framework's
// reference-counted handles, so an editor keeps what it shows even when the library moves on.
// The library lives until the framework shuts down, never past it. Message thread only.
class PictureLibrary : private juce::DeletedAtShutdown
{
public:
    PictureLibrary();
    ~PictureLibrary() override;

    // The picture a source names: null when there is none, or it does not decode, or the user's
    // file is missing or refused.
    juce::Image fetch(const PictureSource& source);

    // The embedded picture `fileName`.
    juce::Image builtIn(const char* fileName);

    // User picture `number` (the file userPictureFileName(number) beside the preset file). The
    // file is read again only when its size or modification time differs from the last reading.
    juce::Image user(int number);

    // `picture` drawn into width × height pixels. For a picture of the library the copy is made
    // once and shared; the picture itself when it already has that size.
    juce::Image scaled(const juce::Image& picture, int width, int height);

    // How many pictures were decoded so far, and whether an embedded one is among them.
    int decodeCount() const noexcept { return decodes; }
    bool hasDecoded(const juce::String& fileName) const;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL(PictureLibrary)

private:
    // The facts about a file that change when it is replaced or rewritten.
    struct FileStamp
    {
        bool exists = false;
        juce::int64 size = 0;
        juce::int64 modifiedMs = 0;

        bool operator==(const FileStamp& other) const noexcept
        {
            return exists == other.exists && size == other.size && modifiedMs == other.modifiedMs;
        }
    };

    struct Entry
    {
        juce::Image picture;
        std::vector<juce::Image> scaledCopies;
    };

    struct UserEntry
    {
        FileStamp stamp;
        Entry entry;
    };

    static FileStamp stampOf(const juce::File& file);
    Entry* findEntry(const juce::Image& picture);

    std::map<juce::String, Entry> builtIns;
    std::map<int, UserEntry> users;
    int decodes = 0;

    JUCE_DECLARE_NON_COPYABLE(PictureLibrary)
};

// The file name of user picture `number`: "user<number>_main.png".
juce::String userPictureFileName(int number);

// `picture` stretched into a new opaque image of width × height pixels.
juce::Image scalePicture(const juce::Image& picture, int width, int height);
